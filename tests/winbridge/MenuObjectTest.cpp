/*
 * Drives a themed menu through fakes instead of a real windowing system. A test builds a System
 * over fake services, binds its window to a fake form and works on the Menu taken from that
 * window. Settings of the surroundings are changed on the form's host, and results are read back
 * from the menu's records, from the host's items or from the log shared by the fakes. Records
 * arise in two ways: by matching a control's caption against the host's items, or by handing texts
 * straight to ConvertItem.
 */
#include <gtest/gtest.h>

#include "MenuFakes.h"
#include "winbridge/MenuWindowRules.h"

using namespace winbridge;
using winbridge_test::FakeControl;
using winbridge_test::Log;
using winbridge_test::MenuForm;

namespace {

// The order of the members matters: sys and form are built with log, and window comes from sys.
// Destruction runs the other way, so the menu goes first and the log last, after the fakes that
// write to it.
struct ThemedForm {
    Log log;
    std::shared_ptr<System> sys = System::Create(std::make_shared<winbridge_test::FakeServices>(log));
    std::shared_ptr<MenuForm> form = std::make_shared<MenuForm>(log);
    std::shared_ptr<winbridge::Window> window = sys->Window();
    std::shared_ptr<winbridge::Menu> menu;
    ThemedForm() {
        window->Init(form);
        menu = window->Menu();
    }
    winbridge_test::FakeMenuHost& Host() { return form->host; }
    // A record taken over from a popup.
    std::int32_t Popup(const std::string& text, bool separator = false, bool isDefault = false, bool sub = false) {
        // The result is dereferenced unchecked, so use this helper just for texts that are
        // expected to give a record.
        return *menu->ConvertItem({text, separator, isDefault, sub}, nullptr, 0, false, false, true, false);
    }
};

}  // namespace

TEST(ThemedMenu, ThemeResolvesOnReadAndWrite) {
    ThemedForm f;
    EXPECT_EQ(f.menu->Theme(), MENU_THEME::MENU_THEME_WIN2K) << "automatic without flat menus";
    ThemedForm g;
    g.Host().flat = true;
    EXPECT_EQ(g.menu->Theme(), MENU_THEME::MENU_THEME_WINXP);
    // Reading gives back the resolved look, not the value written: with the host's xp switch on,
    // CUSTOM reads as WINXP.
    g.menu->Theme(MENU_THEME::MENU_THEME_CUSTOM);
    EXPECT_EQ(g.menu->Theme(), MENU_THEME::MENU_THEME_WINXP);
    g.Host().xp = false;
    // CUSTOM is written again after xp goes off, so the next check does not depend on an earlier
    // value being resolved anew.
    g.menu->Theme(MENU_THEME::MENU_THEME_CUSTOM);
    EXPECT_EQ(g.menu->Theme(), MENU_THEME::MENU_THEME_WIN2K);
    // An explicit WINXP stands even though the host's xp switch is still off.
    g.menu->Theme(MENU_THEME::MENU_THEME_WINXP);
    EXPECT_EQ(g.menu->Theme(), MENU_THEME::MENU_THEME_WINXP);
}

TEST(ThemedMenu, ConversionByControlCaption) {
    ThemedForm f;
    // The caption "exit" has to match both "Exit" and " EXIT ", so neither letter case nor
    // surrounding blanks count.
    f.Host().items = {{{"Open\tCtrl+O"}}, {{"Exit"}}, {{" EXIT "}}};
    auto exit = std::make_shared<FakeControl>("exit");
    f.menu->BitmapImage(exit, 77);
    EXPECT_EQ(f.log, (Log{"form install hooks", "form install form"}));
    ASSERT_EQ(f.menu->ItemCount(), 1u);
    // An id is the number of the record, not the position in the menu: the second menu item gets
    // id 0 because it is the first one converted.
    EXPECT_EQ(f.Host().items[1].id, 0);
    EXPECT_EQ(f.menu->Item(0)->ImageHandle(), 77u);
    // A second picture for the same control goes to the next matching item.
    f.menu->BitmapImage(exit, 78);
    // Item 1 already has its record, so the search goes on to item 2, which gets id 1. The first
    // record keeps picture 77.
    EXPECT_EQ(f.Host().items[2].id, 1);
    EXPECT_EQ(f.menu->Item(0)->ImageHandle(), 77u);
    // A caption that matches nothing converts nothing.
    f.menu->Include(std::make_shared<FakeControl>("Print"), true);
    EXPECT_EQ(f.menu->ItemCount(), 2u);

    // The item drawn for a control shows the control's caption as it is now.
    exit->caption = "Quit";
    EXPECT_EQ(f.menu->Item(0)->Caption(), "Quit");
    // The check state is written through to the control itself.
    f.menu->Checked(exit, true);
    EXPECT_TRUE(exit->checked);
}

TEST(ThemedMenu, RecordsOfAPopup) {
    ThemedForm f;
    // The tab splits the text into caption and shortcut. Ids count up from 0 and a separator takes
    // one as well, so after these three calls 3 is the first free id.
    EXPECT_EQ(f.Popup("Open\tCtrl+O"), 0);
    EXPECT_EQ(f.Popup("Exit"), 1);
    EXPECT_EQ(f.Popup("", true), 2);
    const auto open = f.menu->Item(0);
    EXPECT_EQ(open->Caption(), "Open");
    EXPECT_EQ(open->ShortcutText(), "Ctrl+O");
    EXPECT_EQ(f.menu->Item(1)->ShortcutText(), "");
    EXPECT_TRUE(f.menu->Item(2)->IsSeparator());
    EXPECT_FALSE(f.menu->ItemExists(3));
    // Texts are kept whole, in any script and at any length.
    const std::string longText = std::string(60, 'x') + "Очень длинный пункт меню с русским текстом";
    const auto id = f.Popup(longText + "\tCtrl+Ю");
    EXPECT_EQ(f.menu->Item(id)->Caption(), longText);
    EXPECT_EQ(f.menu->Item(id)->ShortcutText(), "Ctrl+Ю");
}

TEST(ThemedMenu, MeasuredSizes) {
    ThemedForm f;
    f.menu->Theme(MENU_THEME::MENU_THEME_WIN2K);
    const auto plain = f.Popup("Exit");
    const auto withKey = f.Popup("Open\tCtrl+O");
    const auto sep = f.Popup("", true);
    const auto sepCaption = f.Popup("Tools", true);
    const auto byDefault = f.Popup("Run", false, true);
    // The fifth argument is what differs from the Popup helper. It makes a record whose width is a
    // fixed 8, whatever its text.
    const auto bar = *f.menu->ConvertItem({"Tallix"}, nullptr, 0, false, true, true, false);
    struct Case {
        std::int32_t id;
        TextSize classic, xp;
    };
    // Text is 6 pixels a character here, 7 for the bold default item, with four blanks on either
    // side. "Exit" gives 6 * (4 + 4 + 4) = 72, "Run" as default 7 * (4 + 3 + 4) = 77. A separator
    // without caption still has the eight blanks, 48 pixels.
    const Case cases[] = {
        {plain, {6 * (4 + 4 + 4), 20}, {6 * 12, 22}},
        // Six blanks before the shortcut in the classic look, nine in the XP look.
        {withKey, {6 * (4 + 4 + 6 + 6 + 4), 20}, {6 * (4 + 4 + 9 + 6 + 4), 22}},
        {sep, {6 * 8, 9}, {6 * 8, 3}},
        {sepCaption, {6 * 13, 13}, {6 * 13, 13}},
        {byDefault, {7 * 11, 20}, {7 * 11, 22}},
        {bar, {8, 20}, {8, 22}},
    };
    for (const auto& c : cases) EXPECT_EQ(*f.menu->MeasureMenuItem(c.id), c.classic) << c.id;
    f.menu->Theme(MENU_THEME::MENU_THEME_WINXP);
    // The same records are measured again after the switch, so a size must follow the current
    // theme and not stay as first measured.
    for (const auto& c : cases) EXPECT_EQ(*f.menu->MeasureMenuItem(c.id), c.xp) << c.id;
    // The menu font: the window's face at 8 points, bold only for the default item.
    EXPECT_EQ(f.menu->Item(byDefault)->MenuFont(f.Host()), (FontSpec{"Test Sans", -11, 700}));
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67, rounded to 11. The minus sign is the
    // Windows way to ask for a character height.
    EXPECT_EQ(f.menu->Item(plain)->MenuFont(f.Host()), (FontSpec{"Test Sans", -11, 400}));
    EXPECT_FALSE(f.menu->MeasureMenuItem(99).has_value());
}

TEST(ThemedMenu, WindowMenuItemsShareTheWidestSize) {
    ThemedForm f;
    f.menu->Theme(MENU_THEME::MENU_THEME_WIN2K);
    // "Move" alone would need 12 characters. It is given the 25 of the longest entry instead, so
    // the list as a whole decides the size.
    f.Host().windowMenu = {"Restore", "Move", "", "Close\tAlt+F4"};
    const auto id = *f.menu->ConvertItem({"Move"}, nullptr, 0, false, false, true, true);
    const auto sep = *f.menu->ConvertItem({"", true}, nullptr, 0, false, false, true, true);
    // The widest: four blanks, "Close", six blanks, "Alt+F4", four blanks = 25 characters; the
    // separator counts as "Close  Alt+F4" (21).
    EXPECT_EQ(*f.menu->MeasureMenuItem(id), (TextSize{6 * 25 + 32, 13 + 4}));
    EXPECT_EQ(*f.menu->MeasureMenuItem(sep), (TextSize{6 * 8, 9}));
    f.Host().windowMenu.clear();
    // With no entries left just the fixed additions of 32 and 4 remain, which also shows that the
    // list is read at each measurement.
    EXPECT_EQ(*f.menu->MeasureMenuItem(id), (TextSize{32, 4}));
}

TEST(ThemedMenu, DrawRequestsAndNavigation) {
    ThemedForm f;
    f.menu->Theme(MENU_THEME::MENU_THEME_WINXP);
    const auto close = f.Popup("Close");
    const auto move = f.Popup("Move");
    DrawRequest r;
    // ItemData carries the record's id and ItemIdentifier the command. The record was made without
    // a picture; SC_CLOSE is what brings one in while drawing.
    r.ItemData = close;
    r.ItemIdentifier = SC_CLOSE;
    r.Item = {0, 0, 100, 22};
    r.State = ODS_NOACCEL;
    f.menu->SetKeyboardNavigation(true);
    f.menu->SetMouseNavigation(true);
    const ItemPaint paint = f.menu->DrawMenuItem(r);
    ASSERT_TRUE(paint.Item);
    EXPECT_EQ(paint.Item->ImageHandle(), 901u) << "the close command brings its picture";
    EXPECT_EQ(PlanNames(paint.Steps), "FillTextAreaXP DrawTextXP FillImageColumnFullXP DrawImageXP");
    EXPECT_TRUE(paint.FrameWindow);
    EXPECT_EQ(paint.State, ODS_NOACCEL);
    // An unselected item drawn while both flags are on clears both.
    EXPECT_FALSE(f.menu->KeyboardNavigation());
    EXPECT_FALSE(f.menu->MouseNavigation());

    r.ItemData = move;
    r.ItemIdentifier = SC_MOVE;
    // Compared with the request above, this one is selected and the host shows keyboard cues, so
    // ODS_NOACCEL has to drop out of the resulting state.
    r.State = ODS_SELECTED | ODS_NOACCEL;
    f.menu->SetKeyboardNavigation(true);
    f.menu->SetMouseNavigation(true);
    f.Host().cues = true;
    const ItemPaint moved = f.menu->DrawMenuItem(r);
    EXPECT_EQ(moved.Item->ImageHandle(), 0u);
    EXPECT_EQ(moved.State, ODS_SELECTED) << "with keyboard cues the access keys always show";
    EXPECT_TRUE(f.menu->KeyboardNavigation()) << "a selected item keeps the flags";

    // No record has id 42, so the result comes back without an item.
    r.ItemData = 42;
    EXPECT_FALSE(f.menu->DrawMenuItem(r).Item);
    f.Host().flat = true;
    EXPECT_FALSE(f.menu->DrawMenuItem(r).FrameWindow);
}

TEST(ThemedMenu, CloseButtonIsARealToggleAndPositionsAreTracked) {
    ThemedForm f;
    f.menu->SystemCloseButtonEnabled(false);
    f.menu->SystemCloseButtonEnabled(true);
    EXPECT_EQ(f.Host().closeCalls, (std::vector<bool>{false, true}));

    WindowPos pos{120, 80, 100, 50};
    f.menu->TrackMenuWindowPos(pos);
    EXPECT_EQ(pos.Cx, 101);
    EXPECT_EQ(pos.Cy, 51);
    // A menu at 0,0 must not replace the remembered position, which stays 120,80 from the call
    // before, and its width of 0 is not grown.
    WindowPos atZero{0, 0, 0, 10};
    f.menu->TrackMenuWindowPos(atZero);
    EXPECT_EQ(f.menu->LastMenuX(), 120);
    EXPECT_EQ(f.menu->LastMenuY(), 80);
    EXPECT_EQ(atZero.Cx, 0);
}

TEST(ThemedMenu, UnInitReleasesTheMenuAndItsRecords) {
    ThemedForm f;
    f.Popup("Open");
    std::weak_ptr<Menu> watch = f.menu;
    std::weak_ptr<OwnerDrawnMenu> item = f.menu->Item(0);
    // The fixture's own reference has to go first, or the menu could not expire whatever UnInit
    // does.
    f.menu.reset();
    f.window->UnInit();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(item.expired());
}
