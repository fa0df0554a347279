/*
 * Builds each test a complete window in a fixed order: an emptied folder, the settings with the
 * language, the program, and last the window, which is loaded and shown. Tests change the model
 * through the program, act through the window, and read the outcome from the messages and the exit
 * count. SelectFirstGraph is the way from a prepared field to a selected graph.
 */
#pragma once
// The graph builder's main window in a private data folder, with its messages recorded and its
// "end at once" counted instead of run.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>

#include "components/rozovez/app/Program.h"
#include "components/rozovez/gui/frmGraphics.h"
#include "platform/MessageSink.h"
#include "platform/settings/SettingsStore.h"

namespace rozovez_test {

inline std::shared_ptr<rozovez::SquareSettings> Field2D(const std::string& name, const std::string& from,
                                                        const std::string& to, std::int32_t back = 0xFFFFFF) {
    auto f = std::make_shared<rozovez::SquareSettings>();
    f->NameOf(name);
    f->BackColor(back);
    f->Begin()->X(from);
    f->Begin()->Y(from);
    f->Ends()->X(to);
    f->Ends()->Y(to);
    auto g = std::make_shared<rozovez::GraphSettings>();
    g->Ordinate("y=");
    g->TextFormula("x");
    f->Add(g);
    return f;
}

class GraphWindowTest : public ::testing::Test {
protected:
    explicit GraphWindowTest(const char* language = "english.lng") {
        // The process id keeps test programs that run at the same time apart; tests of one process
        // reuse the folder, hence the removal first.
        home = std::filesystem::temp_directory_path() / ("rozovez-gui-" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        ::setenv("TALLIX_HOME", home.c_str(), 1);
        settings = std::make_shared<commonkit::Registries>(
            std::make_shared<platform::SettingsStore>(home, TALLIX_SOURCE_RESOURCES));
        settings->SaveSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Settings\\Languages", "Default",
                                    language);
        program = std::make_unique<rozovez::Program>(settings);
        program->ProgramFolder = home / "bin";
        window = std::make_unique<rozovez::frmGraphics>(*program);
        window->EndProcess = [this] { ++exits; };
        window->Form_Load();
        window->show();
    }
    // The window was built on the program, so it goes first. The removal takes an error code
    // because an exception leaving a destructor would end the test program.
    ~GraphWindowTest() override {
        window.reset();
        program.reset();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }
    QTreeWidget* Tree() { return window->findChild<QTreeWidget*>("tvwGraph"); }
    QAction* Item(const char* name) { return window->findChild<QAction*>(name); }
    QLabel* Label(const char* name) { return window->findChild<QLabel*>(name); }
    QWidget* Picture() { return window->findChild<QWidget*>("pcbGraphics"); }
    // Puts one field with one graph into the model, shows it and selects the graph.
    void SelectFirstGraph(std::shared_ptr<rozovez::SquareSettings> field) {
        program->Squares->Add(std::move(field));
        window->UpdateTree();
        QTreeWidgetItem* graph = Tree()->topLevelItem(0)->child(0);
        // The rectangle is in viewport coordinates, so the click goes to the viewport. The node
        // clicked belongs to the model's first field, which is the one just added only if the
        // model was empty.
        const QRect r = Tree()->visualItemRect(graph);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, r.center());
    }

    platform::MessageRecorder messages;
    std::filesystem::path home;
    std::shared_ptr<commonkit::Registries> settings;
    std::unique_ptr<rozovez::Program> program;
    std::unique_ptr<rozovez::frmGraphics> window;
    int exits = 0;
};

}  // namespace rozovez_test
