/*
 * Gives each test a complete skin chooser of its own: the constructor fills private settings with
 * the shipped defaults and wires one Global to a language table, an engine and the panels. A test
 * stores with Set what the chooser should open with, calls Chooser(), drives the form through its
 * widgets and click methods, and reads the outcome back with Value, from messages or from
 * launcher. Set, Value and the language loading share env.settings with the program objects, so
 * what the form writes is what the test reads.
 */
#pragma once
// The skin chooser and the main-window switch on the shipped settings and skins in a private
// data folder, with messages and program starts recorded.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../tallixp/PanelFixture.h"
#include "../tallixp_gui/MainWindowFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/registry/Registries.h"
#include "numcore/engine/NumCore.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "tallixp/app/DefaultSettings.h"
#include "panelkit/program/Global.h"
#include "panelkit/PanelGlobals.h"
#include "tallixp/skinwindow/gui/frmMainSkins.h"
#include "tallixp/skinwindow/gui/frmSkins.h"

namespace skinwindow_test {

namespace fs = std::filesystem;
using commonkit::HKEY_CURRENT_USER;

class ChooserTest : public ::testing::Test {
protected:
    ChooserTest() {
        // The settings come first, because the engine below is built from g.RegistrySettings.
        g.RegistrySettings = env.settings;
        g.AttachLanguage(Language("english.lng"));
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        tallixp::CopyDefaultSettings(g);
        g.DataFolder = platform::DataDir();
        // A folder the tests do not create, so the skin editor is missing until a test sets
        // ProgramFolder.
        g.ProgramFolder = g.DataFolder / "nobin";
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        panels.Program = &g;
        g.Panels = &panels;
    }

    // A language table read from the shipped language files.
    std::shared_ptr<commonkit::LanguageTable> Language(const std::string& file) {
        env.settings->SaveSettingString(HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad(file)) << file;
        return table;
    }
    // TALLIX_HOME must be set, since a path cannot be built from the null pointer getenv gives
    // otherwise.
    static fs::path Home() { return fs::path(std::getenv("TALLIX_HOME")); }
    std::unique_ptr<tallixp::frmSkins> Chooser(bool skinnedRunning = false) {
        return std::make_unique<tallixp::frmSkins>(g, skins, skinnedRunning, launcher);
    }
    template <class T>
    static T* Child(QWidget* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // An absent value and a stored empty one both read as "".
    std::string Value(const std::string& name, const std::string& key = tallixp::kProSkinsKey) {
        return env.settings->GetSettingString(HKEY_CURRENT_USER, key, name, "");
    }
    void Set(const std::string& name, const std::string& value, const std::string& key = tallixp::kProSkinsKey) {
        env.settings->SaveSettingString(HKEY_CURRENT_USER, key, name, value);
    }
    QStringList Captions(tallixp::frmSkins& c) {
        QStringList out;
        auto* list = Child<QListWidget>(&c, "lstSkins");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Takes the last of several equal captions. Changing the current item sends no click, so the
    // handler is called here. A caption not found ends only this helper, not the calling test.
    static void Select(tallixp::frmSkins& c, const QString& caption) {
        auto* list = c.findChild<QListWidget*>(QStringLiteral("lstSkins"));
        const auto found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        list->setCurrentItem(found.back());
        c.lstSkins_Click();
    }
    // A copy of shipped skin `skin` in a folder outside the skins folders, renamed `name` in
    // file `file` of folder `folder`.
    fs::path OutsideCopy(const std::string& skin, const std::string& name, const std::string& folder,
                         const std::string& file) {
        const fs::path from = fs::path(TALLIX_SOURCE_RESOURCES) / "Skins" / skin;
        const fs::path to = Home() / "elsewhere" / folder;
        fs::create_directories(to);
        // copy_file throws when the target exists, so a folder that still holds an earlier copy's
        // files cannot be used again.
        for (const auto& e : fs::directory_iterator(from))
            if (e.path().extension() != ".tsk") fs::copy_file(e.path(), to / e.path().filename());
        std::ifstream in(from / (skin + ".tsk"), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::string old = "Name=" + skin;
        // The first match is rewritten, for example Name=Graphite to Name=Slate; if there were
        // none, replace would throw.
        text.replace(text.find(old), old.size(), "Name=" + name);
        std::ofstream(to / file, std::ios::binary) << text;
        return to / file;
    }

    // Declared first so that it is built before, and destroyed after, the members that use its
    // settings.
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    tallixp::Global g;
    tallixp::PanelGlobals panels;
    tallixp::SkinObjects skins;
    tallixp_test::RecordingLauncher launcher;
};

}  // namespace skinwindow_test
