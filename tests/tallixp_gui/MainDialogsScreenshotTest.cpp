// The print, script-list, run-script, plug-in and history dialogs on a real X server (Xvfb), with
// the English texts: the pictures go to the build folder and must show the controls with text.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QGuiApplication>
#include <filesystem>

#include "../tallixp/PanelFixture.h"
#include "ScreenshotSupport.h"
#include "commonkit/lang/LanguageTable.h"
#include "commonkit/cipher/ScriptListKey.h"
#include "commonkit/strings/StringList.h"
#include "numcore/eval/ScriptList.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/MessageSink.h"
#include "tallixp/app/FileTypes.h"
#include "panelkit/program/Global.h"
#include "tallixp/dialogs/gui/frmHistories.h"
#include "tallixp/dialogs/gui/frmPlugins.h"
#include "tallixp/dialogs/gui/frmPrint.h"
#include "tallixp/dialogs/gui/frmRunScript.h"
#include "tallixp/dialogs/gui/frmScripts.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

using namespace tallixp;

namespace {

// Answers false to both requests, so the plug-in dialog gets the launcher it requires while no
// process or document is started for the sake of a picture.
class NoLauncher : public Launcher {
public:
    bool StartProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    bool OpenDocument(const std::string&) override { return false; }
};

}  // namespace

TEST(MainDialogsScreenshot, PrintScriptsRunScriptPluginsHistories) {
    // On another Qt platform, such as offscreen, the test skips here, before any settings, lists
    // or dialogs are set up.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp_test::ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    // The empty value name writes the key's own default value. It points at the Languages folder
    // of the source tree and is stored before LanguageLoad, so the bare name english.lng can be
    // found there.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    auto language = std::make_shared<commonkit::LanguageTable>(env.settings);
    ASSERT_TRUE(language->LanguageLoad("english.lng"));
    // The shared script list outlives a single test, so it is dropped here and again at the end: a
    // list from another test must not reach these dialogs, nor this one the tests that follow.
    numcore::ScriptList::SetShared(nullptr);
    // Only the list is written, as pairs of script file and function name. The two .tds files
    // themselves are not created, since the rows are all the pictures need.
    ASSERT_TRUE(numcore::ScriptList::Save(platform::DataDir() / "fnc.lbf", {{"scale.tds", "Scale"}, {"stats.tds", "Mean"}},
                                          commonkit::kDefaultScriptListKey));
    // A plug-in is kept in two places: the numbered value "1" holds its name, and the subkey of
    // that name holds the program in its default value and the caption in Title.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kPluginsKey, "1", "Sample");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, std::string(kPluginsKey) + "\\Sample", "", "sampleplug");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, std::string(kPluginsKey) + "\\Sample", "Title",
                                    "Sample plug-in");
    PanelGlobals panels;
    panels.Settings = env.settings;
    panels.DisplayText = "2.718281828459045";
    auto history = std::make_shared<commonkit::StringList>();
    // A calculation takes two entries, the expression and then its result with a leading "=", so
    // these four make two calculations.
    for (const char* e : {"2+3", "=5", "5*7", "=35"}) history->Add(e);
    GroupPanel panel(panels);
    panel.HistoryItem(history);

    {
        // Each dialog lives in a block of its own and is destroyed before the next one is built.
        frmPrint dialog(nullptr, panels.DisplayText, history, language.get());
        dialog.findChild<QCheckBox*>("chkNumber")->setChecked(true);
        // Calling the timer's handler directly builds the pages now, with the number ticked, so
        // the picture does not depend on when the timer would fire.
        dialog.tmrMain_Timer();
        tallixp_test::Shoot(dialog, "dialog-print.png");
    }
    {
        frmScripts dialog(nullptr, panels, language.get(), platform::DataDir().string());
        tallixp_test::Shoot(dialog, "dialog-scripts.png");
    }
    {
        frmRunScript dialog(nullptr, panels, language.get());
        tallixp_test::Shoot(dialog, "dialog-runscript.png");
    }
    {
        // The launcher is declared before the dialog that uses it, so it is destroyed after it.
        NoLauncher launcher;
        frmPlugins dialog(nullptr, *env.settings, launcher, language.get(), "");
        tallixp_test::Shoot(dialog, "dialog-plugins.png");
    }
    {
        frmHistories dialog(nullptr, panels, &panel, language.get(), platform::DataDir().string());
        tallixp_test::Shoot(dialog, "dialog-histories.png");
    }
    // The recorder collects messages instead of showing them, so a complaint from any of the five
    // dialogs would surface here.
    EXPECT_TRUE(messages.Messages().empty());
    numcore::ScriptList::SetShared(nullptr);
}

// The print dialog as it opens, before its first build, in both languages: every text is the
// language's own, the page label too.
TEST(MainDialogsScreenshot, PrintDialogAsItOpensInEnglishAndRussian) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    tallixp_test::ScopedPanelEnvironment env;
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, kLanguagesKey, "",
                                    std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
    // The code chooses both the language file and the picture's name: "en" loads english.lng and
    // gives dialog-print-open-en.png.
    for (const std::string code : {"en", "ru"}) {
        auto language = std::make_shared<commonkit::LanguageTable>(env.settings);
        ASSERT_TRUE(language->LanguageLoad(code == "en" ? "english.lng" : "russian.lng"));
        // No history is passed and the timer's handler is not called, so the page label must still
        // count 0.
        frmPrint dialog(nullptr, "2.718281828459045", nullptr, language.get());
        EXPECT_EQ(dialog.findChild<QLabel*>("lblPages")->text(),
                  code == "en" ? QString("Pages: 0") : QString::fromUtf8("Страниц: 0"));
        tallixp_test::Shoot(dialog, "dialog-print-open-" + code + ".png");
    }
}
