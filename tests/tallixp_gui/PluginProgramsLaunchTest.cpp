// The small plug-in programs from the classic window: the shipped plug-in list starts the
// example plug-in and the speed test from the build's programs, the Inspector and Randomizer
// items start theirs, and the example plug-in's result reaches the display.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <cstdlib>

#include "MainWindowFixture.h"
#include "OwningLauncher.h"
#include "components/sampleplug/gui/frmMain.h"
#include "tallixp/app/DefaultSettings.h"
#include "panelkit/program/ShellHelpers.h"

using namespace tallixp_test;

namespace {

class PluginProgramsTest : public MainWindowTest {
protected:
    PluginProgramsTest() {
        home = data / "plugins-home";
        std::filesystem::create_directories(home);
        g.ProgramFolder = TALLIX_BIN_DIR;
        auto launcher = std::make_unique<OwningLauncher>(home);
        seen = launcher.get();
        window->SetLauncher(std::move(launcher));
    }
    // Every program started is still running a moment later: it came up and stays open.
    void ExpectRunning(std::size_t count) {
        ASSERT_EQ(seen->started.size(), count);
        QTest::qWait(300);
        for (const auto& p : seen->started) EXPECT_EQ(p->state(), QProcess::Running) << p->program().toStdString();
    }

    std::filesystem::path home;
    OwningLauncher* seen = nullptr;
};

}  // namespace

TEST_F(PluginProgramsTest, TheShippedPluginListStartsBothPlugins) {
    // The user's copy of the machine defaults, as a first start makes it.
    auto store = std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES);
    g.RegistrySettings = std::make_shared<commonkit::Registries>(store);
    tallixp::CopyDefaultSettings(g);
    tallixp::LoadPluginsList(g);
    ASSERT_EQ(g.PluginCommands.Count(), 2u);
    window->LoadPluginsMenuList();
    std::vector<QAction*> items;
    for (QAction* a : window->PopupMenu("mnuPlugins")->actions())
        if (a->objectName() == "mnuPluginItem") items.push_back(a);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->text(), "Sample plug-in");
    EXPECT_EQ(items[1]->text(), "Benchmark");
    for (QAction* a : items) a->trigger();
    EXPECT_TRUE(messages.Messages().empty());
    ExpectRunning(2);
    EXPECT_EQ(seen->started[0]->program().toStdString(), (std::filesystem::path(TALLIX_BIN_DIR) / "sampleplug").string());
    EXPECT_EQ(seen->started[1]->program().toStdString(), (std::filesystem::path(TALLIX_BIN_DIR) / "benchmark").string());
}

TEST_F(PluginProgramsTest, InspectorAndRandomizerStartFromTheirMenuItems) {
    Trigger("mnuInspector");
    Trigger("mnuRandomizer");
    EXPECT_TRUE(messages.Messages().empty());
    ExpectRunning(2);
}

TEST_F(PluginProgramsTest, TheExamplePluginsResultIsShown) {
    const std::string oldHome = std::getenv("TALLIX_HOME") ? std::getenv("TALLIX_HOME") : "";
    ::setenv("TALLIX_HOME", data.c_str(), 1);
    {
        auto settings =
            std::make_shared<commonkit::Registries>(std::make_shared<platform::SettingsStore>(data, TALLIX_SOURCE_RESOURCES));
        sampleplug::frmMain plugin(settings);
        plugin.Form_Load();
        plugin.findChild<QLineEdit*>("txtDegree")->setText("1000");
        plugin.cmdCalc_Click();
        plugin.cmdOK_Click();
    }
    ::setenv("TALLIX_HOME", oldHome.c_str(), 1);
    window->tmrMain_Timer();  // the tick that takes the file; the next one shows it
    // RULED: (1 + 1/1000)^1000 to 15 digits (mpmath 2.7169239322358924…), no longer the doubles'
    // 2.71692393223559.
    EXPECT_EQ(Shown(), "2.71692393223589");
    EXPECT_FALSE(std::filesystem::exists(data / "calcs.ini"));
}
