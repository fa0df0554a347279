/*
 * Checks how the objects below a System are created, cached and torn down, and how a Window binds
 * to a form and lets go of it. The SystemTree tests start from a System over fake services, while
 * the WindowWrapper tests create a Window directly. The fakes write their calls to a shared log,
 * and tests often clear it after the setup so that it holds just the calls in question. The order
 * of the log entries is part of what is checked.
 */
#include <gtest/gtest.h>

#include "Fakes.h"
#include "support/RuntimeErrorOf.h"

using namespace winbridge;
using winbridge_test::FakeServices;
using winbridge_test::FakeWindow;
using winbridge_test::Log;

TEST(SystemTree, ChildrenAreCachedAndPointBack) {
    Log log;
    auto services = std::make_shared<FakeServices>(log);
    auto sys = System::Create(services);
    EXPECT_EQ(sys->Window(), sys->Window());
    EXPECT_EQ(sys->OS(), sys->OS());
    EXPECT_EQ(sys->Window()->System(), sys);
    EXPECT_EQ(sys->GUID()->System(), sys);
    EXPECT_EQ(sys->Computer()->CD()->System(), sys);
    // The tray backend is made on the first use of Trays and not with the System. The two calls
    // that follow must share one backend.
    EXPECT_EQ(services->trayBackends, 0);
    EXPECT_EQ(sys->Trays(), sys->Trays());
    EXPECT_EQ(services->trayBackends, 1);
    // Made directly: no System.
    EXPECT_EQ(winbridge::Window().System(), nullptr);
}

TEST(SystemTree, BackReferencesDoNotKeepTheSystemAlive) {
    Log log;
    auto sys = System::Create(std::make_shared<FakeServices>(log));
    std::weak_ptr<System> watch = sys;
    auto window = sys->Window();
    auto menu = window->Menu();
    // The test still holds window and menu, so they outlive the System. Their way back to it must
    // then read as null and not dangle.
    sys.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(window->System(), nullptr);
    EXPECT_EQ(menu->ParentWindow(), window);
}

TEST(SystemTree, TearDownOrder) {
    Log log;
    auto services = std::make_shared<FakeServices>(log);
    {
        // The System is made inside the block so that its end triggers the teardown. The services
        // are held outside, which keeps their tray calls readable afterwards.
        auto sys = System::Create(services);
        auto form = std::make_shared<FakeWindow>(log, "form");
        auto button = std::make_shared<FakeWindow>(log, "button", false, 7);
        sys->Window()->Init(form);
        sys->Window()->InstallMenuHooks();
        sys->Trays()->add(form, 1);
        sys->ToolTips()->add(form, button, "tip");
        log.clear();
    }
    // Tool tips go before the window's hooks. There is no "remove form" entry because this test
    // installs the menu hooks alone.
    const Log expected = {"tip remove tip", "tip window destroyed", "form remove hooks"};
    EXPECT_EQ(log, expected);
    ASSERT_EQ(services->trayCalls.size(), 2u);
    EXPECT_EQ(services->trayCalls[1].op, "delete");
}

namespace {

// The window is declared last and so destroyed first, while the form and the log it may still
// write to are alive.
struct Bound {
    Log log;
    std::shared_ptr<FakeWindow> form = std::make_shared<FakeWindow>(log, "form");
    winbridge::Window window;
};

}  // namespace

TEST(WindowWrapper, InitInstallsNothingAndFiltersGoInOnce) {
    Bound b;
    b.window.Init(nullptr);
    EXPECT_EQ(b.window.Handle(), 0);
    b.window.Init(b.form);
    EXPECT_EQ(b.window.Handle(), 100);
    EXPECT_TRUE(b.log.empty());
    b.window.SubclassFormWindow();
    b.window.SubclassFormWindow();
    b.window.InstallMenuHooks();
    b.window.InstallMenuHooks();
    EXPECT_EQ(b.log, (Log{"form install form", "form install hooks"}));
}

TEST(WindowWrapper, SecondInitUndoesAndDoesNotReinstall) {
    Bound b;
    b.window.Init(b.form);
    b.window.SubclassFormWindow();
    b.window.InstallMenuHooks();
    b.log.clear();
    // Even for the same form, Init first undoes the old binding and leaves both filters out. A
    // caller who wants them must install them again.
    b.window.Init(b.form);
    EXPECT_EQ(b.log, (Log{"form remove form", "form remove hooks"}));
    EXPECT_FALSE(b.window.Subclassed());
    EXPECT_FALSE(b.window.Hooked());
    // Nothing is installed any more, so UnInit adds no entry and the count stays at two.
    b.window.UnInit();
    EXPECT_EQ(b.log.size(), 2u);
}

TEST(WindowWrapper, UnInitSequences) {
    struct Case {
        bool subclass, hooks;
        Log removed;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {"form remove form"}},
        {false, true, {"form remove hooks"}},
        {true, true, {"form remove form", "form remove hooks"}},
    };
    for (const auto& c : cases) {
        Bound b;
        b.window.Init(b.form);
        // Holding the old menu keeps its address in use, so the comparison below cannot be misled
        // by a new menu created in the same place.
        auto menu = b.window.Menu();
        if (c.subclass) b.window.SubclassFormWindow();
        if (c.hooks) b.window.InstallMenuHooks();
        b.log.clear();
        b.window.UnInit();
        // The second call must do nothing, or the removals would show up twice in the log.
        b.window.UnInit();
        EXPECT_EQ(b.log, c.removed);
        EXPECT_EQ(b.window.FormObject(), nullptr);
        EXPECT_NE(b.window.Menu(), menu) << "UnInit lets the menu go";
        EXPECT_EQ(b.window.Handle(), 100) << "the handle stays";
    }
}

TEST(WindowWrapper, EachWindowKeepsItsOwnFilters) {
    Log log;
    auto first = std::make_shared<FakeWindow>(log, "a", true, 1);
    auto second = std::make_shared<FakeWindow>(log, "b", true, 2);
    winbridge::Window wa, wb;
    wa.Init(first);
    wb.Init(second);
    wa.InstallMenuHooks();
    wb.InstallMenuHooks();
    auto menuB = wb.Menu();
    // Releasing the first window must leave the second one's listener in place. The events sent
    // through it below must reach menuB.
    wa.UnInit();
    ASSERT_NE(second->listeners[1], nullptr);
    second->listeners[1]->MouseActivity();
    EXPECT_TRUE(menuB->MouseNavigation());
    // A menu key ends mouse navigation and starts keyboard navigation, so the two flags swap.
    second->listeners[1]->MenuKeyDown();
    EXPECT_FALSE(menuB->MouseNavigation());
    EXPECT_TRUE(menuB->KeyboardNavigation());
}

TEST(WindowWrapper, NotAFormIsATypeMismatchAfterUndoing) {
    Bound b;
    b.window.Init(b.form);
    b.window.InstallMenuHooks();
    b.log.clear();
    auto control = std::make_shared<FakeWindow>(b.log, "button", false);
    EXPECT_EQ(RuntimeErrorOf([&] { b.window.Init(control); }), platform::errTypeMismatch);
    // The old hooks are gone although Init failed: the earlier binding is undone before the new
    // object is found not to be a form.
    EXPECT_EQ(b.log, (Log{"form remove hooks"}));
}

TEST(WindowWrapper, MdiForms) {
    Log log;
    auto child = std::make_shared<FakeWindow>(log, "child");
    child->mdiChild = true;
    winbridge::Window w;
    w.Init(child);
    // An MDI child does not report its own handle, which would be the default 100.
    EXPECT_EQ(w.Handle(), 999);
    EXPECT_FALSE(w.IsMDI());
    auto parent = std::make_shared<FakeWindow>(log, "frame");
    parent->mdiParent = true;
    parent->mdiChild = true;  // not read for an MDI parent
    winbridge::Window p;
    p.Init(parent);
    EXPECT_TRUE(p.IsMDI());
    EXPECT_EQ(p.Handle(), 100);
    // Animating an MDI parent does nothing, not even installing the form filter.
    p.Animate();
    EXPECT_TRUE(log.empty());
}

TEST(WindowWrapper, EffectsFollowCapabilities) {
    Bound b;
    b.window.Animate();
    b.window.Translucency(128);
    EXPECT_TRUE(b.log.empty()) << "nothing before Init";
    b.window.Init(b.form);
    b.window.Animate();
    b.window.Animate(ANIMATION::DEACTIVATE_SLIDE_TO_LEFT, 50);
    b.window.Translucency(128);
    // The first Animate installs the form filter by itself, and just once. Called without
    // arguments it passes 655360 and 300.
    EXPECT_EQ(b.log, (Log{"form install form", "form animate 655360 300", "form animate 327682 50", "form opacity 128"}));
    b.log.clear();
    // The abilities are switched off after Init, so they have to be asked for at each call and not
    // remembered from the binding.
    b.form->canAnimate = false;
    b.form->canBeTranslucent = false;
    b.window.Animate();
    b.window.Translucency(10);
    EXPECT_TRUE(b.log.empty());
}

TEST(WindowWrapper, AlwaysOnTopReadsTheLastValueWritten) {
    Bound b;
    EXPECT_FALSE(b.window.AlwaysOnTop());
    b.window.AlwaysOnTop(true);
    EXPECT_TRUE(b.window.AlwaysOnTop());
    b.window.Init(b.form);
    b.window.AlwaysOnTop(false);
    EXPECT_FALSE(b.window.AlwaysOnTop());
    // The true written before Init is remembered for reading but not passed on when the form is
    // bound; just the later false reaches it.
    EXPECT_EQ(b.log, (Log{"form on top 0"}));
}
