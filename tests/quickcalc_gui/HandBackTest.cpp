// The calculator's result reaches the main window: what Apply writes, the main window shows;
// and the main window's menu item starts the built program, which empties the hand-back file.
#include <QProcess>
#include <cstdlib>
#include <fstream>

#include "components/quickcalc/app/Program.h"
#include "components/quickcalc/gui/frmQuickCalc.h"
#include "platform/Files.h"
#include "tallixp_gui/MainWindowFixture.h"

using namespace tallixp_test;

namespace {

// The calculator, its data folder the main window's.
struct Calculator {
    explicit Calculator(const std::filesystem::path& dataFolder, std::shared_ptr<commonkit::Registries> settings) {
        const char* old = std::getenv("TALLIX_HOME");
        const std::string kept = old ? old : "";
        ::setenv("TALLIX_HOME", dataFolder.c_str(), 1);
        program = std::make_unique<quickcalc::Program>(std::move(settings));
        window = std::make_unique<quickcalc::frmQuickCalc>(*program);
        window->EndProcess = [this] { ++exits; };
        window->Form_Load();
        if (old) ::setenv("TALLIX_HOME", kept.c_str(), 1);
        else ::unsetenv("TALLIX_HOME");
    }
    std::unique_ptr<quickcalc::Program> program;
    std::unique_ptr<quickcalc::frmQuickCalc> window;
    int exits = 0;
};

}  // namespace

TEST_F(MainWindowTest, TheCalculatorsResultIsShownByTheMainWindow) {
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "1");
    env.settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "PiCount", "2");
    Calculator calc(data, env.settings);
    ASSERT_EQ(calc.program->DataFolder, data);
    calc.window->tvwMain_NodeClick(calc.window->Node("VSphere"));
    calc.window->findChild<QLineEdit*>("txtVSphereR")->setText("3");
    calc.window->cmdCalc_Click();
    ASSERT_EQ(calc.program->ResultText, "113.04");
    panels.DisplayText = "9";
    EXPECT_EQ(Shown(), "9");  // calcs.ini emptied at start: nothing to show
    calc.window->cmdOK_Click();
    EXPECT_EQ(calc.exits, 1);
    Shown();  // the tick takes the file; the next one shows it
    EXPECT_EQ(Shown(), "113.04");
    EXPECT_FALSE(std::filesystem::exists(data / "calcs.ini"));
}

TEST_F(MainWindowTest, TheFormulaCalculatorItemStartsTheBuiltProgram) {
    std::ofstream(g.ProgramFolder / "quickcalc") << "";
    window->MenuAction("mnuCalcS")->trigger();
    window->tblMain_ButtonClick("QuickCalc");
    ASSERT_EQ(launcherSeen->starts.size(), 2u);
    for (const auto& s : launcherSeen->starts) {
        EXPECT_EQ(s.program, (g.ProgramFolder / "quickcalc").string());
        EXPECT_TRUE(s.args.empty());
    }

    // The real program: it starts and empties the hand-back file of its data folder.
    const auto home = data / "quickcalc-home";
    std::filesystem::create_directories(home);
    std::ofstream(home / "calcs.ini", std::ios::binary) << "Type=Other\r\nResult=1\r\n";
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("TALLIX_HOME", QString::fromStdString(home.string()));
    e.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(e);
    p.start(QString::fromStdString((std::filesystem::path(TALLIX_BIN_DIR) / "quickcalc").string()), {});
    ASSERT_TRUE(p.waitForStarted(10000));
    bool emptied = false;
    for (int waited = 0; waited < 20000 && !emptied; waited += 50) {
        QTest::qWait(50);
        emptied = platform::ReadFileBytes(home / "calcs.ini").value_or("x").empty();
    }
    EXPECT_TRUE(emptied);
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(5000);
}
