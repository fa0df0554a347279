/*
 * Builds a TP_OptionsBox over its own globals, store and temporary folder, and gives tests short
 * helpers to work it by control name. A test usually prepares settings with Set and files with
 * File, calls ExecLoad, edits through Type and Tick, and reads back with Shown, UpDown and Get.
 * File and font dialogs never open: the box calls the two functions installed here, which record
 * the request and return what the test put in nextFile or nextFont.
 */
#pragma once
// The options control over a private settings store and settings folder, with the English
// language table, the built-in pi and e texts and its dialogs answered by the test.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <filesystem>
#include <fstream>

#include "../tallixp/PanelFixture.h"
#include "../tallixp/TallixpTestSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/MessageSink.h"
#include "tallixp/app/Startup.h"
#include "tallixp/app/UserSettings.h"
#include "tallixp/options/gui/TP_OptionsBox.h"
#include "tallixp/options/gui/UpDownButtons.h"

namespace tallixp_test {

using tallixp::Global;
using tallixp::TP_OptionsBox;

class OptionsFixture : public ::testing::Test {
protected:
    OptionsFixture() {
        static int counter = 0;
        // The process id separates parallel runs and the counter separates tests within one run.
        // Clearing the folder first removes leftovers of an earlier process with the same id.
        folder = std::filesystem::temp_directory_path() /
                 ("tallixp-options-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        g.RegistrySettings = env.settings;
        g.Engine = engine;
        g.PiDigits = tallixp::kPiDigits;
        g.EDigits = tallixp::kEDigits;
        // Both folders must be in the store before LanguageLoad looks for its file, and the
        // globals are complete before the box is built on them.
        Set(tallixp::kSettingsKey, "", folder.string());
        Set(tallixp::kLanguagesKey, "", std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        g.LanguageTable = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(g.LanguageTable->LanguageLoad("english.lng"));
        box = std::make_unique<TP_OptionsBox>(g);
        box->ChooseFile = [this](const std::string& title, const std::string& filter, const std::string& start,
                                 bool save) {
            asked.push_back({title, filter, start, save});
            return nextFile;
        };
        box->ChooseFont = [this](const tallixp::FontDescription& f) -> std::optional<tallixp::FontDescription> {
            presetFont = f;
            return nextFont;
        };
    }
    ~OptionsFixture() override {
        // The box goes first, while the globals and the folder it works with still exist. The
        // error_code form of remove_all reports a failure without throwing, as a destructor must
        // not throw.
        box.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void Set(const std::string& key, const std::string& name, const std::string& value) {
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, key, name, value);
    }
    std::string Get(const std::string& key, const std::string& name) {
        // The default tells a value that was never stored from one stored as an empty text.
        return env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, key, name, "<missing>");
    }
    // Creates the folders on the way. The text matters only to tests that read the file; for the
    // others it is enough that it exists.
    void File(const std::filesystem::path& relative, const std::string& text = "x") {
        std::filesystem::create_directories((folder / relative).parent_path());
        std::ofstream(folder / relative, std::ios::binary) << text;
    }

    template <class W>
    W* C(const char* name) {
        W* w = box->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // What a control shows: a text, a box state, a list entry, a scroll position.
    std::string Shown(const char* name) {
        // Check boxes give 0, 1 or 2 for unticked, greyed and ticked. Lists give their index,
        // except cboToolbar, which gives its text because its entries are file names.
        QWidget* w = C<QWidget>(name);
        if (auto* t = qobject_cast<QLineEdit*>(w)) return t->text().toStdString();
        if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText().toStdString();
        if (auto* c = qobject_cast<QCheckBox*>(w)) return std::to_string(static_cast<int>(c->checkState()));
        if (auto* l = qobject_cast<QComboBox*>(w))
            return name == std::string("cboToolbar") ? l->currentText().toStdString() : std::to_string(l->currentIndex());
        if (auto* s = qobject_cast<QScrollBar*>(w)) return std::to_string(s->value());
        return "<unknown>";
    }
    void Type(const char* name, const QString& text) { C<QLineEdit>(name)->setText(text); }
    std::int32_t UpDown(const char* name) {
        auto* ud = C<tallixp::UpDownButtons>(name);
        // A missing control has already been reported by C, and -1 then stands in for its value.
        return ud ? ud->Model().Value() : -1;
    }
    void Tick(const char* name, bool on) { C<QCheckBox>(name)->setChecked(on); }

    ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    std::shared_ptr<tallixp::testing::RecordingEngine> engine = std::make_shared<tallixp::testing::RecordingEngine>();
    std::filesystem::path folder;
    // Declared before the box, so it is also destroyed after it.
    Global g;
    std::unique_ptr<TP_OptionsBox> box;
    struct Asked {
        std::string title, filter, start;
        bool save;
    };
    std::vector<Asked> asked;
    std::string nextFile;
    // Empty means that the font dialog was cancelled.
    std::optional<tallixp::FontDescription> nextFont;
    tallixp::FontDescription presetFont;
};

}  // namespace tallixp_test
