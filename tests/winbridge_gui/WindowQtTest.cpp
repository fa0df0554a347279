/*
 * Checks the window service on Qt: its event filters, the menu navigation state they feed, and the
 * visual effects on a form. A window is bound to a form by Init, gains filters through
 * SubclassFormWindow and InstallMenuHooks, and gives them up in UnInit. The filter count is static
 * and shared by the windows in the process, so the tests compare it with the value found at their
 * start.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "winbridge/gui/QtServices.h"
#include "winbridge/gui/QtWindowObject.h"

using namespace winbridge;
using winbridge::gui::ObjectOf;
using winbridge::gui::QtWindowObject;

namespace {

// Delivers a press without a release, synchronously through QApplication, so filters installed on
// the application see it too.
void ClickIn(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(WindowOnQt, FiltersGoAwayWithUnInit) {
    const int before = QtWindowObject::LiveFilters();
    auto sys = gui::NewSystem();
    QWidget form;
    auto window = sys->Window();
    window->Init(ObjectOf(&form));
    EXPECT_EQ(QtWindowObject::LiveFilters(), before) << "Init installs nothing";
    window->SubclassFormWindow();
    window->InstallMenuHooks();
    window->InstallMenuHooks();
    // One filter comes from the subclassing and one from the hooks; the repeated InstallMenuHooks
    // adds none.
    EXPECT_EQ(QtWindowObject::LiveFilters(), before + 2);
    window->UnInit();
    EXPECT_EQ(QtWindowObject::LiveFilters(), before);
    // A second UnInit must change nothing; in particular the count must not drop below its start.
    window->UnInit();
    EXPECT_EQ(QtWindowObject::LiveFilters(), before);
}

TEST(WindowOnQt, FormDestroyedFirst) {
    const int before = QtWindowObject::LiveFilters();
    auto sys = gui::NewSystem();
    // Allocated on the heap so that it can be deleted while the window object and its menu are
    // still held.
    auto* form = new QWidget;
    auto window = sys->Window();
    window->Init(ObjectOf(form));
    window->SubclassFormWindow();
    window->InstallMenuHooks();
    auto menu = window->Menu();
    delete form;
    // The application filter no longer reports anything of the gone form.
    QWidget elsewhere;
    ClickIn(&elsewhere);
    EXPECT_FALSE(menu->MouseNavigation());
    window->UnInit();
    EXPECT_EQ(QtWindowObject::LiveFilters(), before);
    // window and menu are still referenced here, so dropping the System must not disturb the count
    // either.
    sys.reset();
    EXPECT_EQ(QtWindowObject::LiveFilters(), before);
}

TEST(WindowOnQt, UnInitOfOneWindowLeavesTheOtherArmed) {
    auto first = gui::NewSystem();
    auto second = gui::NewSystem();
    QMainWindow formA, formB;
    auto* menuOfB = formB.menuBar()->addMenu("File");
    menuOfB->addAction("Open");
    first->Window()->Init(ObjectOf(&formA));
    second->Window()->Init(ObjectOf(&formB));
    first->Window()->InstallMenuHooks();
    second->Window()->InstallMenuHooks();
    auto navA = first->Window()->Menu();
    auto navB = second->Window()->Menu();
    first->Window()->UnInit();

    // Without a central widget the press goes to the main window itself.
    ClickIn(formB.centralWidget() ? formB.centralWidget() : &formB);
    EXPECT_TRUE(navB->MouseNavigation());
    EXPECT_FALSE(navA->MouseNavigation());
    // A key press in the menu switches B from mouse to keyboard navigation; the two states exclude
    // each other.
    QTest::keyClick(menuOfB, Qt::Key_Down);
    EXPECT_TRUE(navB->KeyboardNavigation());
    EXPECT_FALSE(navB->MouseNavigation());
}

TEST(WindowOnQt, EffectsAndHandle) {
    auto sys = gui::NewSystem();
    QWidget form;
    auto window = sys->Window();
    EXPECT_EQ(window->Handle(), 0);
    window->Init(ObjectOf(&form));
    EXPECT_EQ(window->Handle(), static_cast<WindowHandle>(form.winId()));
    window->Translucency(128);
    // 128 / 255 is about 0.502; the tolerance absorbs rounding of the stored opacity.
    EXPECT_NEAR(form.windowOpacity(), 128 / 255.0, 0.01);
    window->AlwaysOnTop(true);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // With a duration of 0 the form must be visible on return, whereas the 30 ms animation below
    // needs the event loop to finish.
    window->Animate(static_cast<std::uint32_t>(ANIMATION::ACTIVATE_SLIDE_FADE_TRANSITION), 0);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(window->Subclassed()) << "the animation subclasses first";
    window->Animate(static_cast<std::uint32_t>(ANIMATION::DEACTIVATE_SLIDE_TO_LEFT), 30);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 2000));
    // A clipping mask left behind by the slide would cut the form when it is shown again.
    EXPECT_TRUE(form.mask().isEmpty());
    // Init accepts a top-level form and throws for a child widget. The button is declared after
    // the form, so it is destroyed first and detaches itself from its parent.
    QPushButton button(&form);
    EXPECT_THROW(window->Init(ObjectOf(&button)), platform::RuntimeError);
}
