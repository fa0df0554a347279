#pragma once
// The number list behind the TP_NumList control: one list file read into a tree of folders and
// named numbers, the toolbar commands that change it, and the commit that hands a number to the
// display or writes the list back. Commands take the user's answer to their prompt as a
// parameter (an empty text for a cancelled prompt), so the model runs without widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/xml/XMLData.h"
#include "panelkit/DisplayString.h"
#include "tallixp/numlist/NumListEntries.h"
#include "tallixp/numlist/NumListTree.h"

namespace tallixp {

// The main program's shared values the list reads and writes; a host points them at its own,
// and those left out are kept by the model itself.
struct NumListShared {
    DisplayString* DisplayText = nullptr;
    bool* IsOpenMode = nullptr;
    bool* StartupFilePending = nullptr;
    const bool* MemListUpdate = nullptr;
    std::string* PastPath = nullptr;
    std::shared_ptr<commonkit::Registries> Settings;
    std::shared_ptr<commonkit::LanguageTable> Language;
};

// Number files past this size are refused with a message, unread.
inline constexpr std::uintmax_t kNumberFileLimit = std::uintmax_t{64} << 20;

class NumListModel {
public:
    static constexpr const char* kRootKey = "numbers::_main";
    static constexpr const char* kRootText = "Numbers";
    static constexpr int kNumberImage = 2;
    static constexpr int kClosedFolderImage = 7;
    static constexpr int kOpenFolderImage = 8;

    explicit NumListModel(NumListShared shared = {});
    // The tree points into the model's own entries.
    NumListModel(const NumListModel&) = delete;
    NumListModel& operator=(const NumListModel&) = delete;

    const std::string& FileName() const { return fileName_; }
    // Stores the name and loads that file.
    void FileName(const std::string& Value);
    // Stores the name without loading (a stored control reading its property bag).
    void FileNameField(const std::string& Value) { fileName_ = Value; }
    bool IsNumList() const { return isNumList_; }
    void IsNumList(bool Value) { isNumList_ = Value; }
    bool Changed() const { return changed_; }
    void Changed(bool Value) { changed_ = Value; }
    const std::string& Value() const { return value_; }
    std::string LoadNumber() const { return value_; }
    // The caption of the length label: the length of Value at the last node click.
    const std::string& SizeCaption() const { return sizeCaption_; }

    bool XmlMode() const { return xmlMode_; }
    // The file did not load, or some of its entries hold no number: it is shown without them
    // and never written over.
    bool Damaged() const { return damaged_; }
    // The entries left out for holding no number, as the message named them.
    const std::vector<std::string>& Refused() const { return refused_; }
    // Whether a value may stand in a list and go to the display: a number (exponent form too)
    // or nothing.
    static bool NumberValue(std::string_view value);
    const NumListTree& Tree() const { return tree_; }
    const NumListEntries& Entries() const { return entries_; }
    const std::shared_ptr<commonkit::XMLData>& Document() const { return document_; }
    int RepeatCounter() const { return repeatCounter_; }

    // The selected node's key; empty when none is selected.
    const std::string& SelectedKey() const { return selected_; }
    void Select(const std::string& key);

    // Toolbar commands. An empty answer changes nothing; the closing step runs all the same.
    void AddNumber(const std::string& Name);
    // Confirmed is the answer to the question (Yes). False when nothing was done.
    bool DeleteNumber(bool Confirmed);
    void AddFolder(const std::string& Name);
    void RenameItem(const std::string& Name);
    void EditValue(const std::string& Answer);
    void StoreDisplayValue();
    // Whether the selection may be deleted (not the root, not before a load).
    bool CanDelete() const;

    void NodeClick(const std::string& key);
    void Expand(const std::string& key);
    void Collapse(const std::string& key);

    // Empties the list and its file; false always (a damaged XML file is kept).
    bool CleanList();
    // The commit: hands Value to the display in open mode, writes the list, raises CommitDone.
    // False when the list could not be written (then no CommitDone after the write).
    bool ExecOK();
    bool ExecCancel() { return false; }
    // Writes the list; false for a list that is not loaded or could not be written, and then no
    // CommitDone.
    bool ExecSave();

    // What the value box shows at a tick for the scroll position Position: the text (keep: the
    // box keeps what it shows) and the scroll bar's maximum.
    struct ValueView {
        std::string text;
        int maximum = 0;
        bool keep = false;
    };
    static ValueView ValueBox(const std::string& value, int position);
    // Characters of a UTF-8 text.
    static std::size_t CharCount(std::string_view text);

    // A prompt or message of the language table: its title and text.
    struct Prompt {
        std::string title;
        std::string text;
    };
    Prompt PromptOf(std::string_view key) const;

    // Events.
    std::function<void()> CommitDone;
    std::function<void()> StartupDone;
    std::function<void()> FileNameChanged;
    // The error control asked the program to end (after the trace was written).
    std::function<void()> EndProgram;

    commonkit::TallixErrorsControl* ErrGo() const { return errGo_.get(); }

private:
    struct Target {
        std::shared_ptr<commonkit::XMLTagData> element;
        std::string key;
    };

    bool Loaded() const { return tree_.Exists(kRootKey); }
    void LoadList();
    // Holds the file's text in the entries and reads them from it.
    void LoadTextList(std::string bytes, bool container);
    // One entry line: a key that is taken gets the next repeat number.
    void LoadEntryLine(std::string_view line, long long& repeat);
    void LoadXmlList(bool empty);
    void LoadXmlFolder(commonkit::XMLTagData& element, const std::string& parentKey);
    // An entry that holds no number is left out and named in the message after the read.
    bool Refuse(std::string_view key, std::string_view value);
    void ShowRefused();
    void StorePastPath();
    // The element of a node's key, and its parent; none when a part matches no child.
    std::shared_ptr<commonkit::XMLTagData> Resolve(const std::string& key,
                                                   std::shared_ptr<commonkit::XMLTagData>* parent = nullptr) const;
    Target TargetFolder() const;
    // Refuses (with a message) a name the list cannot hold, or one that is taken.
    bool NameUsable(const std::string& name, const std::string& key) const;
    void ClosingStep();
    // Writes the list in its form; false (after a message) when it could not be written.
    bool WriteList();
    void Show(std::string_view key, int icon, const std::string& detail = {}) const;
    // Runs work; a failure is reported through ErrGo.
    void Trap(const char* routine, const std::function<void()>& work);

    DisplayString& Display() { return *shared_.DisplayText; }
    bool& OpenMode() { return *shared_.IsOpenMode; }
    bool& StartupPending() { return *shared_.StartupFilePending; }

    NumListShared shared_;
    DisplayString ownDisplay_;
    std::string ownPastPath_;
    bool ownOpenMode_ = false, ownPending_ = false, ownMemListUpdate_ = false;

    bool isNumList_ = false;
    std::string fileName_ = "0";
    bool silentSave_ = false;
    bool changed_ = false;
    std::string value_;
    std::string sizeCaption_ = "0";
    NumListEntries entries_;
    bool xmlMode_ = false;
    bool damaged_ = false;
    // The message a damaged list repeats when it is to be written.
    std::string damagedKey_;
    std::vector<std::string> refused_;
    int repeatCounter_ = 0;
    std::unordered_set<std::string> usedKeys_;
    std::shared_ptr<commonkit::XMLData> document_;
    std::unique_ptr<commonkit::TallixErrorsControl> errGo_;
    NumListTree tree_;
    std::string selected_;
};

}  // namespace tallixp
