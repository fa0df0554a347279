// The classic window's Graph items start the graph builder from the program folder.
#include <fstream>

#include "MainWindowFixture.h"
#include "OwningLauncher.h"
#include "support/WaitForText.h"

using namespace tallixp_test;

TEST_F(MainWindowTest, GraphItemsStartTheGraphBuilder) {
    std::ofstream(g.ProgramFolder / "rozovez") << "";
    QAction* item = window->MenuAction("mnuGraphicBuild");
    ASSERT_TRUE(item);
    item->trigger();
    window->tblMain_ButtonClick("Graph");
    ASSERT_EQ(launcherSeen->starts.size(), 2u);
    for (const auto& s : launcherSeen->starts) {
        EXPECT_EQ(s.program, (g.ProgramFolder / "rozovez").string());
        EXPECT_TRUE(s.args.empty());
    }
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(MainWindowTest, TheBuiltGraphBuilderStarts) {
    const auto home = data / "rozovez-home";
    std::filesystem::create_directories(home);
    g.ProgramFolder = TALLIX_BIN_DIR;
    auto launcher = std::make_unique<OwningLauncher>(home);
    OwningLauncher* seen = launcher.get();
    window->SetLauncher(std::move(launcher));
    window->tblMain_ButtonClick("Graph");
    ASSERT_EQ(seen->started.size(), 1u);
    EXPECT_TRUE(messages.Messages().empty());
    // Its start-up registers its document type in its own data folder.
    EXPECT_TRUE(tallix_test::WaitForText(home / "HKEY_CLASSES_ROOT.reg", "RozovezFile"));
    EXPECT_EQ(seen->started[0]->state(), QProcess::Running);
}
