/*
 * Drives a real main window through its buttons and menu actions while callbacks and a launcher
 * write down what it asks of the outside world. The base fixture's constructor prepares folders,
 * settings and log sink, builds the window, hooks it up, then loads a panel and shows it. Tests
 * click or trigger, then compare the display with the recorded lists. The derived fixture lets
 * that whole setup run first, then loads the window a second time from settings.
 */
#pragma once
// The classic window on a small test panel in a private data folder, with its messages, input
// boxes and program starts recorded instead of shown or run.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>
#include <string>
#include <sstream>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/app/DefaultSettings.h"
#include "tallixp/app/UserSettings.h"
#include "tallixp/gui/frmMain.h"

namespace tallixp_test {

using tallixp::frmMain;
using tallixp::Global;

class RecordingLauncher : public tallixp::Launcher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> args;
    };
    // The attempt is stored before the result is returned, so with `startWorks` false a test still
    // sees what the window tried to start.
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
        starts.push_back({program, args});
        return startWorks;
    }
    bool OpenDocument(const std::string& file) override {
        documents.push_back(file);
        return documentWorks;
    }
    std::vector<Start> starts;
    std::vector<std::string> documents;
    bool startWorks = true;
    // False as on a desktop without a viewer for the document.
    bool documentWorks = true;
};

// Panel indexes of the test panel.
constexpr int kPlus = 11, kMinus = 12, kResult = 15, kClear = 16, kMems = 24, kStep = 27;

class MainWindowTest : public ::testing::Test {
protected:
    explicit MainWindowTest(bool fakeDriver = true) {
        data = env.DataFolder();
        g.DataFolder = data;
        g.ProgramFolder = data / "bin";
        std::filesystem::create_directories(g.ProgramFolder);
        panels.Settings = env.settings;
        // With `fakeDriver` false, `Calculator` keeps whatever `PanelGlobals` gave it and `calls`
        // stays empty.
        if (fakeDriver) panels.Calculator = [this](GroupPanel& p) { return FakeCalculate(p, calls); };
        oldSink = platform::SetLogSink([this](const platform::LogEntry& e) { logged.push_back(e.text); });
        window = std::make_unique<frmMain>(g, panels);
        window->EndProcess = [this] { ++exits; };
        // Each prompt gets the current `nextAnswer`, which is not used up: two boxes in a row
        // receive the same reply unless the test changes it between them.
        window->InputBox = [this](const std::string& prompt, const std::string& title,
                                  const std::string& answer) -> std::optional<std::string> {
            asked.push_back({prompt, title, answer});
            return nextAnswer;
        };
        auto launcher = std::make_unique<RecordingLauncher>();
        // The raw pointer is taken before the move empties `launcher`; the window owns the object
        // afterwards, so `launcherSeen` must not be used once the window is gone.
        launcherSeen = launcher.get();
        window->SetLauncher(std::move(launcher));
        auto actions = StandardActions();
        actions.push_back("Step(Num,Stp)");
        auto panel = CaptionedPanel(panels, actions);
        panel->TextLen(42);
        panel->MemCount(2);
        window->Form_Load(panel);
        window->show();
    }
    ~MainWindowTest() override {
        // The window goes first, while the members its callbacks capture still exist; `asked`,
        // `nextAnswer` and `exits` are declared after it and would otherwise be destroyed before
        // it. The log sink is put back next, because the one installed here writes to `logged`.
        window.reset();
        platform::SetLogSink(std::move(oldSink));
    }

    QLineEdit* Display() { return window->findChild<QLineEdit*>("txtResult"); }
    QString Shown() {
        // Calls the timer handler directly, so the text is read after its work without waiting for
        // a real tick.
        window->tmrMain_Timer();
        return Display()->text();
    }
    // The buttons share one object name and differ by their `Index` property. A button without
    // that property would count as index 0, since an invalid QVariant converts to 0.
    QPushButton* Button(int index) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    void Click(const std::vector<int>& indexes) {
        for (int i : indexes) {
            QPushButton* b = Button(i);
            // A fatal assertion leaves only `Click`: if {11, 99, 15} has no button 99, 11 is
            // pressed, 15 is not, and the calling test carries on.
            ASSERT_NE(b, nullptr) << i;
            QTest::mouseClick(b, Qt::LeftButton);
        }
    }
    QLabel* MemLabel(int index) {
        for (QLabel* l : window->findChildren<QLabel*>("lblMem"))
            if (l->property("Index").toInt() == index) return l;
        return nullptr;
    }
    void Write(const char* name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete on
        // return. Binary mode keeps line ends as given: "a\nb" is 3 bytes on every platform.
        std::ofstream(data / name, std::ios::binary) << text;
    }
    std::uintmax_t Size(const char* name) { return std::filesystem::file_size(data / name); }
    void Trigger(const char* name) {
        QAction* a = window->MenuAction(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        // Triggering a disabled action does nothing in Qt, so without this check the test would go
        // on as if the command had run.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // A language table read from the shipped language files.
    std::shared_ptr<commonkit::LanguageTable> Language(const std::string& file) {
        // The folder is stored before the table is created and loaded from the same settings
        // object.
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kLanguagesKey, "",
                                        std::string(TALLIX_SOURCE_RESOURCES) + "/Languages");
        auto table = std::make_shared<commonkit::LanguageTable>(env.settings);
        EXPECT_TRUE(table->LanguageLoad(file)) << file;
        return table;
    }

    // Declared first and therefore destroyed last, after the members that use its settings and
    // folder.
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages{platform::MessageAnswer::Yes};
    std::filesystem::path data;
    Global g;
    PanelGlobals panels;
    std::vector<CalcCall> calls;
    std::vector<std::string> logged;
    platform::LogSink oldSink;
    std::unique_ptr<frmMain> window;
    RecordingLauncher* launcherSeen = nullptr;
    struct Asked {
        std::string prompt, title, answer;
    };
    std::vector<Asked> asked;
    std::optional<std::string> nextAnswer;
    int exits = 0;
};

// The classic window on the shipped settings and panel file `panelFile`, in number mode `mode`,
// its keys pressed by caption.
class ShippedPanelWindowTest : public MainWindowTest {
protected:
    ShippedPanelWindowTest(int mode, const char* panelFile) : MainWindowTest(false) {
        g.TypeNum = panels.TypeNum = mode;
        // The shipped settings, as the skinned window's test has them.
        g.RegistrySettings = env.settings;
        tallixp::CopyDefaultSettings(g);
        tallixp::LoadSettings(g);
        panels.Program = &g;
        env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, tallixp::kPanelsKey, "Default", panelFile);
        // gtest's fatal assertions cannot be used in a constructor, so a failed load is recorded
        // here and the test body still runs.
        EXPECT_TRUE(window->Form_Load());
    }
    void Do(const QString& press) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->text() == press) {
                QTest::mouseClick(b, Qt::LeftButton);
                // Stops at the first match, so a caption found on two buttons is pressed once.
                return;
            }
        ADD_FAILURE() << "no button " << press.toStdString();
    }
};

// The captions of a sequence written with blanks between them ("8 ÷ 0 =").
inline std::vector<QString> Presses(const char* presses) {
    std::vector<QString> out;
    std::istringstream in(presses);
    // Extraction skips runs of blanks, so "8 ÷ 0 =" gives the four captions 8, ÷, 0 and =, and an
    // empty string gives none. A caption that itself contains a blank cannot be written this way.
    for (std::string w; in >> w;) out.push_back(QString::fromStdString(w));
    return out;
}

}  // namespace tallixp_test
