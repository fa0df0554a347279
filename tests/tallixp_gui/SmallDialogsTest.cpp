// The colours, mantissa input, number information and language dialogs of the classic window:
// what OK and Cancel leave behind, and the restart into a newly chosen language.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <thread>

#include "MainWindowFixture.h"
#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"
#include "platform/Folders.h"
#include "platform/gui/SystemColors.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/app/Startup.h"
#include "tallixp/dialogs/gui/frmColors.h"
#include "tallixp/dialogs/gui/frmLanguages.h"
#include "tallixp/dialogs/gui/frmMantice.h"
#include "tallixp/dialogs/gui/frmNumInfo.h"
#include "tallixp/dialogs/gui/SmallDialogs.h"
#include "tallixp/gui/QtLauncher.h"
#include "ClassicOpener.h"

namespace tallixp_test {
namespace {

namespace fs = std::filesystem;
using tallixp::frmColors;
using tallixp::frmLanguages;
using tallixp::frmMantice;
using tallixp::frmNumInfo;

// The search goes by object name and widget class together, so a control of another class counts
// as missing. A miss records a failure but still returns null, because EXPECT does not leave the
// function.
template <class T>
T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// The click is delivered synchronously: the button's handler has finished when this returns, so a
// check of its effect can follow on the next line.
void Press(QWidget& w, const char* name) { QTest::mouseClick(Child<QPushButton>(w, name), Qt::LeftButton); }

class SmallDialogs : public MainWindowTest {
protected:
    // Opens the dialog of a menu item and runs `act` on it while it is shown; a dialog that is still
    // open afterwards is cancelled.
    template <class Dialog>
    void WithDialog(const char* item, std::function<void(Dialog&)> act) {
        // The menu item is only one way to open a dialog; the waiting, the type check and the
        // closing all happen in WithDialogOf.
        WithDialogOf<Dialog>([&] { Trigger(item); }, std::move(act));
    }
    // Drives a dialog that blocks its caller. The DialogShown hook queues a zero timer, which
    // fires only once the dialog's own event loop runs, so `act` executes while `open` is still on
    // the stack. That is also why the lambdas may capture locals by reference.
    template <class Dialog>
    void WithDialogOf(const std::function<void()>& open, std::function<void(Dialog&)> act) {
        bool seen = false;
        window->DialogShown = [&](QWidget& w) {
            // The dialog is the timer's context object, so a dialog destroyed before the timer
            // fires simply drops the call.
            QTimer::singleShot(0, &w, [&] {
                auto* d = qobject_cast<Dialog*>(&w);
                ASSERT_NE(d, nullptr);
                seen = true;
                act(*d);
                // A failed ASSERT inside `act` leaves only `act`, so this still closes the dialog.
                // Without it `open` would wait in the dialog's loop and the test would hang.
                if (d->isVisible()) d->reject();
            });
        };
        open();
        // The hook refers to `seen` and `act` on this stack frame and must not outlive it.
        window->DialogShown = nullptr;
        // Catches an `open` that showed no dialog at all; the checks inside `act` would otherwise
        // be skipped and the test would pass unnoticed.
        EXPECT_TRUE(seen);
    }
};

// ---- colours ----

TEST_F(SmallDialogs, ColoursOkStoresTheButtonsAndTheWindowShowsThem) {
    // The fields are in the order BGButton, BGText, Main, LBText, Memory, so the third value is
    // the window's own colour and the fifth that of the memory indicator.
    g.Colors = {0x00FF00, 0xFFFFFF, 0x0000FF, 0x000000, 0xFF0000};
    WithDialog<frmColors>("mnuColor", [&](frmColors& d) {
        EXPECT_EQ(frmColors::ButtonColor(Child<QPushButton>(d, "cmdBackgroundButtons")), 0x00FF00);
        // ChooseColor takes the place of the colour picker. A value means a colour was picked; an
        // empty optional means the picker was cancelled.
        d.ChooseColor = [](std::int32_t) { return std::optional<std::int32_t>(0x336699); };
        Press(d, "cmdMainIn");
        d.ChooseColor = [](std::int32_t) { return std::optional<std::int32_t>(); };
        Press(d, "cmdMemory");  // cancelled: the button keeps its colour
        Press(d, "cmdOK");
    });
    const tallixp::ColorSettings expected{0x00FF00, 0xFFFFFF, 0x336699, 0x000000, 0xFF0000};
    EXPECT_EQ(g.Colors, expected);
    // The lowest byte of a stored colour is red: 0x336699 gives red 0x99, green 0x66 and blue
    // 0x33. By the same rule the memory colour 0xFF0000 shows as pure blue.
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(window->findChild<QLabel*>("lblMem")->palette().color(QPalette::Window), QColor(0, 0, 0xFF));
}

TEST_F(SmallDialogs, ColoursResetStoresTheSystemColourOnlyOnOk) {
    const tallixp::ColorSettings before{0x00FF00, 0x111111, 0x0000FF, 0x222222, 0xFF0000};
    g.Colors = before;
    WithDialog<frmColors>("mnuColor", [&](frmColors& d) {
        d.ChooseColor = [](std::int32_t) { return std::optional<std::int32_t>(0x123456); };
        // A picked colour comes first, so the reset is seen to replace a pending choice and Cancel
        // to drop both.
        Press(d, "cmdLabelText");
        Press(d, "cmdNull");
        EXPECT_EQ(frmColors::ButtonColor(Child<QPushButton>(d, "cmdLabelText")), platform::kWindowText);
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(g.Colors, before);
    // The second dialog starts from the untouched settings, so the stored result comes from the
    // reset and OK alone.
    WithDialog<frmColors>("mnuColor", [&](frmColors& d) {
        Press(d, "cmdNull");
        Press(d, "cmdOK");
    });
    // BGButton, BGText, Main, LBText, Memory: the system colours, as a new user gets them.
    const tallixp::ColorSettings reset{platform::kButtonFace, platform::kWindowBackground, platform::kButtonFace,
                                       platform::kWindowText, platform::kButtonFace};
    EXPECT_EQ(g.Colors, reset);
    // Colours are signed 32-bit values and a system colour has its top bit set, which makes it
    // negative; the cast lets it be compared with the unsigned literal.
    EXPECT_EQ(static_cast<std::uint32_t>(g.Colors.Main), 0x8000000Fu);
    EXPECT_EQ(static_cast<std::uint32_t>(g.Colors.BGText), 0x80000005u);
    EXPECT_EQ(static_cast<std::uint32_t>(g.Colors.LBText), 0x80000008u);
    tallixp::Global fresh;
    fresh.RegistrySettings = env.settings;
    tallixp::CopyDefaultSettings(fresh);
    // Ties the reset button to CopyDefaultSettings: if either set of defaults changes alone, this
    // fails.
    EXPECT_EQ(fresh.Colors, reset);
}

TEST_F(SmallDialogs, ColoursCaptionsComeFromTheLanguage) {
    g.LanguageTable = Language("russian.lng");
    WithDialog<frmColors>("mnuColor", [&](frmColors& d) {
        EXPECT_EQ(d.windowTitle(), "Изменение цвета");
        EXPECT_EQ(Child<QGroupBox>(d, "fraButtons")->title(), "Изменение цвета кнопок");
        EXPECT_EQ(Child<QLabel>(d, "lblMemory")->text(), "Цвет индикатора памяти:");
        EXPECT_EQ(Child<QPushButton>(d, "cmdNull")->text(), "Обновить");
        EXPECT_EQ(Child<QPushButton>(d, "cmdCancel")->text(), "Отмена");
    });
}

// ---- mantissa input ----

TEST_F(SmallDialogs, MantissaBoxesKeepInStepBothWays) {
    // The dialog is built directly and never shown. Its timer handler is called by hand below, so
    // the result does not hang on real time passing.
    frmMantice d(window.get(), panels, nullptr);
    auto* whole = Child<QLineEdit>(d, "txtMantice");
    auto* value = Child<QLineEdit>(d, "txtValue");
    auto* exp = Child<QLineEdit>(d, "txtManticeExp");
    // Typing into the whole box splits the text at the E straight away, while the way back, from
    // the two parts to the whole, waits for the timer handler.
    QTest::keyClicks(whole, "12E5");
    EXPECT_EQ(value->text(), "12");
    EXPECT_EQ(exp->text(), "5");
    d.tmrMain_Timer();
    // Joining writes the sign of a positive exponent, so 12 and 5 become 12E+5, but the exponent
    // box itself keeps its plain 5.
    EXPECT_EQ(whole->text(), "12E+5");
    EXPECT_EQ(exp->text(), "5");

    whole->clear();
    EXPECT_EQ(value->text(), "");
    EXPECT_EQ(exp->text(), "");
    // A decimal comma is taken as typed and reaches the joined text unchanged.
    QTest::keyClicks(value, "-1,5");
    d.tmrMain_Timer();
    EXPECT_EQ(whole->text(), "");  // the exponent is still empty
    QTest::keyClicks(exp, "-2");
    d.tmrMain_Timer();
    // A negative exponent brings its own sign, so no plus is put in: -1,5 and -2 give -1,5E-2.
    EXPECT_EQ(whole->text(), "-1,5E-2");
}

TEST_F(SmallDialogs, MantissaOkPutsThePlainDigitsIntoTheDisplay) {
    panels.DisplayText = "7";
    WithDialog<frmMantice>("mnuManticeInput", [&](frmMantice& d) {
        // The exponent 2 moves the point two places to the right, so 1.2345 becomes 123.45 and no
        // exponent reaches the display.
        QTest::keyClicks(Child<QLineEdit>(d, "txtMantice"), "1.2345E2");
        Press(d, "cmdOK");
    });
    // The first check reads the stored text, the second what the window shows; OK has to bring
    // both up to date.
    EXPECT_EQ(panels.DisplayText, "123.45");
    EXPECT_EQ(Shown(), "123.45");
}

TEST_F(SmallDialogs, MantissaOkRefusesWhatIsNoNumberAndCancelLeavesTheDisplay) {
    g.LanguageTable = Language("english.lng");
    panels.DisplayText = "7";
    WithDialog<frmMantice>("mnuManticeInput", [&](frmMantice& d) {
        QTest::keyClicks(Child<QLineEdit>(d, "txtMantice"), "1x2E3");
        // Cleared just before OK, so the count covers that one press and nothing raised earlier.
        messages.Clear();
        Press(d, "cmdOK");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, "The text is not a number.");
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Critical);
        // A refusal keeps the dialog open, so the text can be corrected in place.
        EXPECT_TRUE(d.isVisible());
        // Well formed as a number, but with an exponent of 99999999 its plain digits are refused,
        // again with one message.
        Child<QLineEdit>(d, "txtMantice")->setText("1E99999999");  // beyond the longest shift
        messages.Clear();
        Press(d, "cmdOK");
        EXPECT_EQ(messages.Messages().size(), 1u);
        // This text would be accepted by OK and give 50, so the unchanged 7 afterwards is owed to
        // Cancel and not to another refusal.
        Child<QLineEdit>(d, "txtMantice")->setText("5E1");
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(panels.DisplayText, "7");
}

// ---- number information ----

TEST_F(SmallDialogs, NumberInformationShowsTheCountsAndTheMantissaForm) {
    g.LanguageTable = Language("english.lng");
    panels.DisplayText = "-1234567890123.5";
    WithDialog<frmNumInfo>("mnuNumProperties", [&](frmNumInfo& d) {
        EXPECT_EQ(Child<QPlainTextEdit>(d, "txtNumber")->toPlainText(), "-1234567890123.5");
        // Not the length of the string, which is 16: 13 integer digits and 1 fraction digit make
        // 14, and just one of the sign and the point is added.
        EXPECT_EQ(Child<QLabel>(d, "lblNumCount")->text(), "Characters in the number: 15");
        EXPECT_EQ(Child<QLabel>(d, "lblNumNoDeg")->text(), "Characters of the integer part: 13");
        EXPECT_EQ(Child<QLabel>(d, "lblNumDeg")->text(), "Characters of the fraction part: 1");
        auto* mantissa = Child<QLineEdit>(d, "txtMantice");
        // The 13 integer digits put the point 12 places to the left, hence E+12. The fraction
        // digit 5 is not carried into this form.
        EXPECT_EQ(mantissa->text(), "-1.234567890123E+12");
        EXPECT_TRUE(mantissa->isReadOnly());
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(panels.DisplayText, "-1234567890123.5");
}

TEST_F(SmallDialogs, NumberInformationEditsGoBackOnlyAsANumber) {
    g.NumInfoFont.Name = "DejaVu Serif";
    g.NumInfoFont.Size = 14;
    panels.DisplayText = "12.5";
    // Opened from the toolbar button instead of a menu item, which is why the general helper is
    // used.
    WithDialogOf<frmNumInfo>([&] { window->tblMain_ButtonClick("Properties"); }, [&](frmNumInfo& d) {
        auto* text = Child<QPlainTextEdit>(d, "txtNumber");
        EXPECT_EQ(text->font().pointSizeF(), 14);
        text->clear();
        QTest::keyClicks(text, "12");
        // Return must not start a new line: the box holds a single number although the widget
        // could hold many lines.
        QTest::keyClick(text, Qt::Key_Return);
        // Tab and line ends are dropped from inserted text as well, so 12 followed by 3, tab, 4
        // and a line end reads 1234.
        text->insertPlainText("3\t4\r\n");
        EXPECT_EQ(text->toPlainText(), "1234");
        // A letter is not filtered out while typing; it stays in the text and is refused only when
        // OK is pressed.
        QTest::keyClicks(text, "a");
        messages.Clear();
        Press(d, "cmdOK");
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        text->setPlainText("-77.5");
        Press(d, "cmdOK");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(panels.DisplayText, "-77.5");
    EXPECT_EQ(Shown(), "-77.5");
}

// ---- language chooser ----

class LanguageChooser : public SmallDialogs {
protected:
    // Builds a language folder with two usable tables and, between them, one whose first line
    // differs from theirs, then stores the folder's path under the languages key for the dialog to
    // find. The folder has to exist before Put can write into it.
    LanguageChooser() : folder(data / "Languages") {
        fs::create_directories(folder);
        Put("a.lng", "Tallix Language Table\r\nVersion=1\r\nEngCaption=Alpha\r\nOutCaption=Альфа\r\n");
        Put("b.lng", "Tallix Table\r\n");
        Put("c.lng", "Tallix Language Table\r\nVersion=1\r\nEngCaption=Gamma\r\nOutCaption=Гамма\r\n");
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "", folder.string());
    }
    // Binary mode keeps the \r\n exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before anything reads it.
    void Put(const char* name, const std::string& text) { std::ofstream(folder / name, std::ios::binary) << text; }
    // The fallback "-" is no file name, so getting it back means that no choice was stored.
    std::string Chosen() {
        return env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "Default", "-");
    }
    fs::path folder;
};

TEST_F(LanguageChooser, YesWritesTheChosenFileAndRestartsTheProgram) {
    messages.Clear();
    WithDialog<frmLanguages>("mnuLanguages", [&](frmLanguages& d) {
        EXPECT_EQ(messages.Messages().size(), 1u);  // the second file
        auto* list = Child<QListWidget>(d, "lstLanguages");
        // b.lng is left out of the list, so rows count the accepted tables only: row 0 is a.lng
        // and row 1 is c.lng.
        ASSERT_EQ(list->count(), 2);
        // Nothing is preselected, so OK needs a deliberate choice first.
        EXPECT_EQ(list->currentRow(), -1);
        list->setCurrentRow(1);
        EXPECT_EQ(Child<QLabel>(d, "lblInfo")->text(), "Гамма");
        messages.Clear();
        // No answer is set in this test, so the recorder's preset answer to the question has to be
        // Yes.
        Press(d, "cmdOK");
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(messages.Messages()[0].icon, platform::MessageIcon::Question);
        EXPECT_TRUE(d.ChangeLanguage());
    });
    EXPECT_EQ(Chosen(), "c.lng");
    ASSERT_EQ(launcherSeen->starts.size(), 1u);
    // The restart starts the running executable again without arguments; the new language travels
    // through the settings, not the command line.
    EXPECT_EQ(launcherSeen->starts[0].program, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_TRUE(launcherSeen->starts[0].args.empty());
    EXPECT_EQ(exits, 1);
}

TEST_F(LanguageChooser, NoAndCancelRestartNothingAndOkWithoutASelectionDoesNothing) {
    WithDialog<frmLanguages>("mnuLanguages", [&](frmLanguages& d) {
        messages.Clear();
        // The list's focus marks its first entry as current, selecting nothing.
        auto* list = Child<QListWidget>(d, "lstLanguages");
        // NoUpdate moves the current index but leaves the selection empty. The dialog has to go by
        // the selection, or OK would take the first language although nobody picked it.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        EXPECT_EQ(Child<QLabel>(d, "lblInfo")->text(), "");
        Press(d, "cmdOK");
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(d.isVisible());
        Child<QListWidget>(d, "lstLanguages")->setCurrentRow(0);
        messages.SetAnswer(platform::MessageAnswer::No);
        Press(d, "cmdOK");
        EXPECT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(d.isVisible());
        // Answering No returns to the open dialog with the choice not taken, so the user can still
        // pick another entry or cancel.
        EXPECT_FALSE(d.ChangeLanguage());
        Press(d, "cmdCancel");
    });
    EXPECT_EQ(Chosen(), "-");
    EXPECT_TRUE(launcherSeen->starts.empty());
    EXPECT_EQ(exits, 0);
}

TEST_F(LanguageChooser, ARestartThatCannotStartKeepsThisProgram) {
    // Has to be set before OK, because the launch is attempted while the choice is being carried
    // out.
    launcherSeen->startWorks = false;
    WithDialog<frmLanguages>("mnuLanguages", [&](frmLanguages& d) {
        Child<QListWidget>(d, "lstLanguages")->setCurrentRow(0);
        Press(d, "cmdOK");
    });
    // The choice is stored even though the launch fails, so the next start can use it; only the
    // exit is withheld, and the last message is an information.
    EXPECT_EQ(Chosen(), "a.lng");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(messages.Messages().back().icon, platform::MessageIcon::Information);
}

// ---- switching the language: the restart comes up in the new language ----

using tallixp_test::OpenerUi;

// One run of the program, started through the same tallixp::Main but inside the test process. Two
// of these built on the same settings stand for the program before and after a restart. The
// callbacks capture `this`, so an object must stay where it was built.
struct Program {
    explicit Program(std::shared_ptr<commonkit::Registries> settings) {
        g.RegistrySettings = std::move(settings);
        // The language table and the engine are both built from the registry settings, so those
        // are assigned first; ProgramEngine is read from `g` only after the engine is attached.
        g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
        g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
        panels.Settings = g.RegistrySettings;
        panels.ProgramEngine = g.Func;
        g.Panels = &panels;
        ui.open = [this] {
            window = std::make_unique<frmMain>(g, panels);
            // Replaces the real end of the process, which would take the test down with it, by a
            // counter.
            window->EndProcess = [this] { ++exits; };
            auto l = std::make_unique<RecordingLauncher>();
            // The pointer is taken before the launcher moves into the window, which owns it from
            // then on.
            launcher = l.get();
            window->SetLauncher(std::move(l));
            if (!window->Form_Load()) return false;
            window->show();
            g.MainLoaded = true;
            return true;
        };
    }
    // Main's answer alone is not enough: the opener must also have created the window.
    bool Start() { return tallixp::Main(g, ui) == tallixp::MainWindowKind::Classic && window; }
    // Members are destroyed in reverse order, so the window goes before the Global and the
    // PanelGlobals it was constructed with.
    Global g;
    PanelGlobals panels;
    OpenerUi ui;
    std::unique_ptr<frmMain> window;
    // Not owned. It is valid only while the window lives and keeps this launcher, so `starts` has
    // to be read before the window is reset.
    RecordingLauncher* launcher = nullptr;
    int exits = 0;
};

// Picks a language by its caption and accepts it, for tests without the window fixture. As in
// WithDialogOf, a queued zero timer acts once the dialog runs its own loop, and trigger returns
// after the dialog has closed.
void ChooseLanguage(frmMain& window, const QString& engCaption) {
    window.DialogShown = [engCaption](QWidget& w) {
        QTimer::singleShot(0, &w, [&w, engCaption] {
            auto* list = w.findChild<QListWidget*>("lstLanguages");
            const auto found = list->findItems(engCaption, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            QTest::mouseClick(w.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            // An unaccepted choice leaves the dialog open, and trigger would then never return.
            if (w.isVisible()) static_cast<QDialog&>(w).reject();
        });
    };
    window.MenuAction("mnuLanguages")->trigger();
    window.DialogShown = nullptr;
}

TEST(LanguageSwitch, EnglishToRussianRestartsIntoRussianCaptions) {
    // Both programs share these settings, which are the only thing passed from the first to the
    // second.
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    Program first(env.settings);
    ASSERT_TRUE(first.Start());
    EXPECT_EQ(first.window->MenuAction("mnuNumber")->text(), "&Number");
    ChooseLanguage(*first.window, "Russian");
    ASSERT_EQ(first.launcher->starts.size(), 1u);
    EXPECT_EQ(first.exits, 1);
    // The first window is gone before the second program starts, as it would be after a real exit.
    first.window.reset();

    Program second(env.settings);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.window->MenuAction("mnuNumber")->text(), "&Число");
    EXPECT_EQ(second.window->findChild<QTabWidget*>("sstMain")->tabText(0), "Панель");
    const auto questions = std::count_if(messages.Messages().begin(), messages.Messages().end(),
                                         [](const platform::Message& m) { return m.icon == platform::MessageIcon::Question; });
    // One question over both runs: the first asks about the restart and the second comes up
    // without asking.
    EXPECT_EQ(questions, 1);
}

// One real restart: the program's own restart starts the built program, which comes up with the
// chosen language's table loaded.
TEST(LanguageSwitch, TheRealRestartStartsTheProgramAgain) {
    const fs::path program = fs::path(TALLIX_BIN_DIR) / "tallixp";
    if (!fs::exists(program)) GTEST_SKIP() << "tallixp is not built";
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    {
        Program first(env.settings);
        ASSERT_TRUE(first.Start());
        first.window->SetLauncher(std::make_unique<RecordingLauncher>());
        ChooseLanguage(*first.window, "Russian");
        EXPECT_EQ(first.exits, 1);
    }
    // Asserted before the real program is started, because its log could not show the new language
    // if the choice had not been stored.
    ASSERT_EQ(env.settings->GetSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "Default", ""),
              "russian.lng");
    // Turns on the start log, the only view this test has into the other process.
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kProKey, "UseStartLog", "1");

    tallixp::QtLauncher launcher;
    ASSERT_TRUE(launcher.StartProgram(program.string(), {}));
    // More than a check of success: the number is passed to kill below, where 0 or a negative
    // value would address a group of processes.
    ASSERT_GT(launcher.StartedProcess, 0);
    const fs::path log = platform::DataDir() / "start.log";
    std::string text;
    // Waits at most 300 times 100 ms, about 30 seconds, and ends early once the last awaited entry
    // appears. The file is read whole each time because it is still growing; while it does not
    // exist the text stays empty.
    for (int i = 0; i < 300 && text.find("frmMain::preacting") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::ifstream in(log, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    ::kill(static_cast<pid_t>(launcher.StartedProcess), SIGKILL);
    // Checked only after the kill, so a failure here leaves no started program behind.
    EXPECT_NE(text.find("Load language:OK"), std::string::npos) << text;
    EXPECT_NE(text.find("frmMain::preacting"), std::string::npos) << text;
}

}  // namespace
}  // namespace tallixp_test
