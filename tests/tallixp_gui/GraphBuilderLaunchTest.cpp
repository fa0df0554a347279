// The classic window's Graph items start the graph builder from the program folder.
#include <QProcess>
#include <fstream>

#include "MainWindowFixture.h"
#include "support/WaitForText.h"

using namespace tallixp_test;

namespace {

// Starts the program for real and keeps it, so the test can end it again.
class OwningLauncher : public tallixp::Launcher {
public:
    explicit OwningLauncher(std::filesystem::path home) : home_(std::move(home)) {}
    ~OwningLauncher() override {
        for (auto& p : started) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TALLIX_HOME", QString::fromStdString(home_.string()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        QStringList list;
        for (const auto& a : args) list << QString::fromStdString(a);
        p->start(QString::fromStdString(program), list);
        const bool ok = p->waitForStarted(10000);
        started.push_back(std::move(p));
        return ok;
    }
    bool OpenDocument(const std::string&) override { return false; }
    std::vector<std::unique_ptr<QProcess>> started;

private:
    std::filesystem::path home_;
};

}  // namespace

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
