#pragma once
// A number list over a private data folder: the shared values it reads and writes, its events
// in order, and the keys of the messages it showed.
#include <string>
#include <vector>

#include "TallixpTestSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "tallixp/numlist/NumListModel.h"

namespace tallixp::testing {

// The header of a settings-container list as it is written.
inline std::string TscText(const std::vector<std::string>& entries, bool closed = true,
                           const std::string& version = "Version=1") {
    std::string text = "Tallix Script Settings\r\nSaved Numbers\r\n" + version +
                       "\r\nSizeNum=10\r\n/Description\r\nReadNumAs 10\r\n\\Description\r\n/Numbers\r\n";
    for (const auto& e : entries) text += e + "\r\n";
    if (closed) text += "\\Numbers\r\n";
    return text;
}

class NumListTest : public TallixpTest {
protected:
    void SetUp() override {
        TallixpTest::SetUp();
        folder_ = root_ / "lists";
        fs::create_directories(folder_);
        language_ = std::make_shared<commonkit::LanguageTable>(reg_);
        list_ = NewList();
    }
    void TearDown() override {
        list_.reset();
        TallixpTest::TearDown();
    }

    std::unique_ptr<NumListModel> NewList() {
        NumListShared shared;
        shared.DisplayText = &display_;
        shared.IsOpenMode = &openMode_;
        shared.StartupFilePending = &pending_;
        shared.MemListUpdate = &memListUpdate_;
        shared.PastPath = &pastPath_;
        shared.Settings = reg_;
        shared.Language = language_;
        auto list = std::make_unique<NumListModel>(shared);
        list->CommitDone = [this] { events_.push_back("CommitDone"); };
        list->StartupDone = [this] { events_.push_back("StartupDone"); };
        list->FileNameChanged = [this] { events_.push_back("FileNameChanged"); };
        return list;
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }
    void Write(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteFileAtomic(folder_ / name, bytes));
    }
    std::string Bytes(const std::string& name) const {
        return platform::ReadFileBytes(folder_ / name).value_or("<missing>");
    }
    // Loads the named file of the lists folder.
    NumListModel& Load(const std::string& name) {
        list_->FileName(Path(name));
        return *list_;
    }

    // The keys of the nodes below a node, depth first.
    std::vector<std::string> Keys(const std::string& from = NumListModel::kRootKey) const {
        std::vector<std::string> out;
        const NumListNode* node = list_->Tree().Node(from);
        if (!node) return out;
        for (const std::string& child : node->children) {
            out.push_back(child);
            for (const std::string& below : Keys(child)) out.push_back(below);
        }
        return out;
    }

    // The message keys shown: a header message's built-in text ends in "(key)", the others
    // show their key when the language has no text.
    std::vector<std::string> Shown() const {
        std::vector<std::string> keys;
        for (const auto& m : messages_.Messages()) {
            const auto open = m.text.rfind("(err");
            if (open != std::string::npos && m.text.back() == ')')
                keys.push_back(m.text.substr(open + 1, m.text.size() - open - 2));
            else
                keys.push_back(m.text.substr(0, m.text.find('\r')));
        }
        return keys;
    }

    platform::MessageRecorder messages_;
    fs::path folder_;
    std::shared_ptr<commonkit::LanguageTable> language_;
    std::unique_ptr<NumListModel> list_;
    tallixp::DisplayString display_{"0"};
    std::string pastPath_;
    bool openMode_ = false, pending_ = false, memListUpdate_ = false;
    std::vector<std::string> events_;
};

}  // namespace tallixp::testing
