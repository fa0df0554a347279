// The whole start on a fresh data folder: the start-up opens the classic window with the default
// panel and language of the shipped machine settings, and the panel calculates.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>

#include "../tallixp/PanelFixture.h"
#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"
#include "tallixp/app/Startup.h"
#include "tallixp/gui/frmMain.h"
#include "ClassicOpener.h"

using namespace tallixp;
using tallixp_test::ScopedPanelEnvironment;

namespace {

using tallixp_test::OpenerUi;

// No default panel or language is saved here, unlike in the screenshot tests, so both have to come
// from the settings the environment starts with.
TEST(MainWindowStartup, FirstStartOpensTheClassicWindowWithTheShippedPanelAndLanguage) {
    ScopedPanelEnvironment env;
    platform::MessageRecorder messages;
    Global g;
    // Set first, because the language table and the engine below are both built from it.
    g.RegistrySettings = env.settings;
    g.AttachLanguage(std::make_shared<commonkit::LanguageTable>(g.RegistrySettings));
    g.AttachEngine(std::make_shared<numcore::NumCore>(g.RegistrySettings));
    PanelGlobals panels;
    panels.Settings = g.RegistrySettings;
    panels.ProgramEngine = g.Func;
    g.Panels = &panels;
    std::unique_ptr<frmMain> window;
    OpenerUi ui;
    // Main calls this back when it wants the classic window. A failed Form_Load is reported as
    // false, and MainLoaded is set only after the window is shown.
    ui.open = [&] {
        window = std::make_unique<frmMain>(g, panels);
        window->EndProcess = [] {};
        if (!window->Form_Load()) return false;
        window->show();
        g.MainLoaded = true;
        return true;
    };
    ASSERT_EQ(Main(g, ui), MainWindowKind::Classic);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Panel()->NameOf(), "Standard");
    EXPECT_EQ(window->MenuAction("mnuNumber")->text(), "&Number");
    EXPECT_EQ(window->findChild<QTabWidget*>("sstMain")->tabText(0), "Panel");

    // Finds a button by its caption, so the test does not depend on positions in the grid. It
    // clicks the first match and returns; a caption without a button is recorded as a failure
    // instead of passing unnoticed.
    auto press = [&](const QString& caption) {
        for (QPushButton* b : window->findChildren<QPushButton*>("cmdButton"))
            if (b->text() == caption) return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << caption.toStdString();
    };
    for (const char* c : {"1", "2", "+", "3", "0", "="}) press(QString::fromLatin1(c));
    // The clicks change the calculator's state, and the tick then brings the result, 12 + 30, to
    // the display.
    window->tmrMain_Timer();
    EXPECT_EQ(window->findChild<QLineEdit*>("txtResult")->text(), "42");
    // Each message becomes a failure of its own, so that its title and text appear in the test
    // log.
    for (const auto& m : messages.Messages()) ADD_FAILURE() << m.title << ": " << m.text;
}

}  // namespace
