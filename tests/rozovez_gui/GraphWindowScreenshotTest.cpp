/*
 * Puts the main window and the constructor dialog into known states and hands them to the
 * screenshot check. The tests run only on the xcb platform and are skipped elsewhere. Each waits
 * until the window is exposed, and lets the event loop run for 100 ms before the picture is taken,
 * so that pending painting is done.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include "GraphWindowFixture.h"
#include "components/rozovez/gui/frmGraphNew.h"
#include "support/Screenshot.h"

using namespace rozovez_test;

namespace {

class GraphWindowScreenshot : public GraphWindowTest {
protected:
    explicit GraphWindowScreenshot(const char* language = "english.lng") : GraphWindowTest(language) {}
    // The constructor on a surface and on its 3D field, saved as rozovez-constructor-<what>-<suffix>.
    void ShootConstructor(const std::string& suffix) {
        auto field = Field2D("Surface", "-10", "10");
        field->TypeOfSquare(1);
        field->GraphList(1)->Ordinate("z=");
        field->GraphList(1)->TextFormula("x*x-y*y");
        field->GraphList(1)->Rotate(0.5f);
        field->GraphList(1)->Tilt(1.2f);
        program->Squares->Add(field);
        // The dialog is given the program's own collection, so the field is added first to appear
        // in its tree.
        rozovez::frmGraphNew dialog(window.get(), *program->Squares, program->Constructor, program->Language);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* tree = dialog.findChild<QTreeWidget*>("tvwGraphics");
        tree->expandAll();
        // setCurrentItem only marks the node; it sends no click, so the handler is called directly
        // after it.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        dialog.NodeClick(tree->topLevelItem(0)->child(0));
        QTest::qWait(100);
        tallix_test::CheckScreenshot(dialog, "rozovez-constructor-surface-" + suffix);
        tree->setCurrentItem(tree->topLevelItem(0));
        dialog.NodeClick(tree->topLevelItem(0));
        QTest::qWait(100);
        tallix_test::CheckScreenshot(dialog, "rozovez-constructor-field-" + suffix);
    }
};

class RussianGraphWindowScreenshot : public GraphWindowScreenshot {
protected:
    RussianGraphWindowScreenshot() : GraphWindowScreenshot("russian.lng") {}
};

}  // namespace

TEST_F(GraphWindowScreenshot, ConstructorInEnglish) {
    // The skip returns from the test body only; the fixture has already built its window by then.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ShootConstructor("en");
}

TEST_F(RussianGraphWindowScreenshot, ConstructorInRussian) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ShootConstructor("ru");
}

TEST_F(GraphWindowScreenshot, EmptyField) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The colour has red in its lowest byte: 0xFAF5F0 is red 240, green 245, blue 250, a pale
    // blue.
    SelectFirstGraph(Field2D("Field", "-10", "10", 0xFAF5F0));
    QTest::qWait(100);
    tallix_test::CheckScreenshot(*window, "rozovez-empty-field");
}

TEST_F(GraphWindowScreenshot, PlotAndConstructor) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto field = Field2D("Field", "-10", "10", 0xFAF5F0);
    // The parabola reaches 100 / 4 - 3 = 22 at both ends of its range and crosses the field's top
    // edge, 10, at about x = 7.2 on either side, so the picture also covers samples outside the
    // field.
    field->GraphList(1)->TextFormula("x^2/4-3");
    field->GraphList(1)->BeginCoord()->X("-10");
    field->GraphList(1)->EndCoord()->X("10");
    field->GraphList(1)->Trace()->X("0.01");
    field->GraphList(1)->ForeColor(0xB05A1F);
    SelectFirstGraph(field);
    window->ToolButton("Go")->trigger();
    QTest::qWait(100);
    tallix_test::CheckScreenshot(*window, "rozovez-plot", {"pcbGraphics"});

    rozovez::frmGraphNew dialog(window.get(), *program->Squares, program->Constructor, program->Language);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* tree = dialog.findChild<QTreeWidget*>("tvwGraphics");
    tree->expandAll();
    dialog.NodeClick(tree->topLevelItem(0)->child(0));
    QTest::qWait(100);
    tallix_test::CheckScreenshot(dialog, "rozovez-constructor");
}

// A new 3D field with a new surface, made in the constructor with every default and drawn: the
// surface fills most of the picture.
TEST_F(GraphWindowScreenshot, NewSurfaceWithTheDefaults) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // ShowConstructor does not return until the dialog is closed, so the clicks are queued
    // beforehand and run inside the dialog's own event loop. The field button comes before the
    // chart button, because the new graph goes into the new field.
    QTimer::singleShot(0, window.get(), [] {
        auto* d = qobject_cast<rozovez::frmGraphNew*>(QApplication::activeModalWidget());
        if (!d) return;
        d->ButtonClick("Square3D");
        d->ButtonClick("Chart");
        d->findChild<QPushButton*>("cmdOK")->click();
    });
    window->ShowConstructor();
    ASSERT_EQ(program->Squares->Count(), 1u);
    QTreeWidgetItem* surface = Tree()->topLevelItem(0)->child(0);
    ASSERT_TRUE(surface);
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(surface).center());
    window->ToolButton("Go")->trigger();
    QTest::qWait(100);
    tallix_test::CheckScreenshot(*window, "rozovez-new-surface", {"pcbGraphics"});
}
