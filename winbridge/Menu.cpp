/*
 * Turns items of a form's menus into owner-drawn records and answers measure and draw requests
 * from them. The calls that set a picture, check, separator or side bar go through
 * ApplyToFormMenu, where the host looks for the platform item and ConvertItem makes its record.
 * The record's number is its place in items_, and later requests bring that number back as item
 * data. The host can be null, so each path that uses it has a fallback or does nothing.
 */
#include "winbridge/Menu.h"

#include <algorithm>
#include <cctype>

#include "winbridge/MenuHost.h"
#include "winbridge/MenuWindowRules.h"
#include "winbridge/System.h"
#include "winbridge/Window.h"

namespace winbridge {

namespace {

std::string Trimmed(const std::string& s) {
    // Only spaces are trimmed, not tabs. "  File " gives b = 2 and a last position of 5, so 4
    // characters are kept; a string of spaces alone has to return early, because substr would
    // throw for npos.
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

MenuHost::~MenuHost() = default;

bool MenuHost::SameCaptionAscii(const std::string& a, const std::string& b) {
    const std::string x = Trimmed(a), y = Trimmed(b);
    // The sizes are compared first because this form of std::equal would otherwise read past the
    // end of a shorter y.
    return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
               return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
           });
}

Menu::~Menu() {
    // Records can outlive the menu, since a paint result shares ownership of its record, so their
    // links back are cleared here.
    for (auto& item : items_.TakeAll()) {
        item->ParentMenu(nullptr);
        item->ParentSystem(nullptr);
    }
}

MenuHost* Menu::Host() const {
    const auto window = ParentWindow();
    if (!window || !window->FormObject()) return nullptr;
    return window->FormObject()->Menus();
}

void Menu::ApplyToFormMenu(const std::shared_ptr<MenuControl>& control, Picture picture, bool separator,
                           bool sideBar) {
    if (!control || !control->IsMenuControl()) return;
    const auto window = ParentWindow();
    if (!window) return;
    // The hooks and the subclassing are requested before the host is looked up and again on every
    // call, so both must tolerate repetition.
    window->InstallMenuHooks();
    window->SubclassFormWindow();
    MenuHost* host = Host();
    if (!host) return;
    // shared_from_this requires that a shared_ptr owns this Menu; otherwise it throws.
    host->Attach(shared_from_this());
    host->ConvertByControl(*this, control, picture, separator, sideBar);
}

void Menu::MenuSeperator(const std::shared_ptr<MenuControl>& control, bool value) {
    if (value) ApplyToFormMenu(control, 0, true, false);
}

void Menu::BitmapImage(const std::shared_ptr<MenuControl>& control, Picture picture) {
    ApplyToFormMenu(control, picture, false, false);
}

void Menu::Checked(const std::shared_ptr<MenuControl>& control, bool value, Picture checkedBitmap) {
    if (control) control->SetChecked(value);
    ApplyToFormMenu(control, checkedBitmap, false, false);
}

void Menu::Include(const std::shared_ptr<MenuControl>& control, bool value) {
    if (value) ApplyToFormMenu(control, 0, false, false);
}

void Menu::SideBar(const std::shared_ptr<MenuControl>& control, bool value) {
    // False still converts the item, as a plain one, whereas MenuSeperator and Include do nothing
    // for false.
    ApplyToFormMenu(control, 0, false, value);
}

void Menu::SystemCloseButtonEnabled(bool value) {
    if (MenuHost* host = Host()) host->SetCloseButtonEnabled(value);
}

std::int32_t Menu::Resolve(std::int32_t value) const {
    const MenuHost* host = Host();
    return ResolveMenuTheme(value, host ? host->XPOrLater() : true, host ? host->FlatMenus() : false);
}

MENU_THEME Menu::Theme() {
    // The resolved value replaces the stored one, so the next read starts from this result and not
    // from the value first set.
    theme_ = Resolve(theme_);
    return static_cast<MENU_THEME>(theme_);
}

void Menu::Theme(MENU_THEME value) { theme_ = Resolve(static_cast<std::int32_t>(value)); }

void Menu::SetCustomMenuBackGround(std::int16_t red, std::int16_t green, std::int16_t blue) {
    // Each colour keeps its low byte only: 300 becomes 44 and -1 becomes 255.
    customBackground_ = RGB(red & 0xFF, green & 0xFF, blue & 0xFF);
}

std::optional<std::int32_t> Menu::ConvertItem(const MenuItemInfo& info, const std::shared_ptr<MenuControl>& control,
                                              Picture image, bool separator, bool sideBar, bool byPopup,
                                              bool windowMenu) {
    const ItemTextParts parts = SplitItemText(info.Text);
    if (!byPopup) {
        if (!control) return std::nullopt;
        const MenuHost* host = Host();
        const bool same = host ? host->SameCaption(parts.Caption, control->Caption())
                               : MenuHost::SameCaptionAscii(parts.Caption, control->Caption());
        if (!same) return std::nullopt;
    }
    auto item = std::make_shared<OwnerDrawnMenu>();
    item->ParentMenu(shared_from_this());
    item->FormMenu(byPopup ? nullptr : control);
    item->StoredCaption(parts.Caption);
    item->ImageHandle(image);
    item->ShortcutText(parts.Shortcut);
    item->IsSystemMenu(windowMenu);
    item->IsDefault(info.Default);
    item->HasSubMenu(info.HasSubMenu);
    item->CaptionText(parts.Caption);
    item->IsSideBar(sideBar);
    const auto window = ParentWindow();
    item->OwnerWindowHandle(window ? window->Handle() : 0);
    item->IsSeparator(byPopup ? info.Separator : separator);
    // The number is taken before adding, so the first record gets 0. Item depends on this
    // numbering without gaps: removing a single record would shift the positions behind it.
    const auto id = static_cast<std::int32_t>(items_.Count());
    item->ItemID(id);
    items_.Add(item, std::to_string(id));
    return id;
}

bool Menu::ItemExists(std::int32_t id) const { return Item(id) != nullptr; }

std::shared_ptr<OwnerDrawnMenu> Menu::Item(std::int32_t id) const {
    // Identifiers run 0, 1, 2 ... in the order of adding.
    if (id < 0 || static_cast<std::size_t>(id) >= items_.Count()) return nullptr;
    // Positions start at 1, so record 0 is at position 1.
    auto item = items_.Item(static_cast<std::size_t>(id) + 1);
    return item->ItemID() == id ? item : nullptr;
}

std::optional<TextSize> Menu::MeasureMenuItem(std::int32_t itemData) {
    const auto item = Item(itemData);
    MenuHost* host = Host();
    if (!item || !host) return std::nullopt;
    item->ParentSystem(System());
    item->ParentMenu(shared_from_this());
    item->ItemTheme(static_cast<std::int32_t>(Theme()));
    return item->MeasureItem(*host);
}

ItemPaint Menu::DrawMenuItem(const DrawRequest& request, std::int32_t popupHeight) {
    ItemPaint paint;
    const MenuHost* host = Host();
    DrawRequest r = request;
    if (host && host->KeyboardCues()) r.State &= ~ODS_NOACCEL;
    paint.State = r.State;
    paint.Theme = static_cast<std::int32_t>(Theme());
    if (auto item = Item(r.ItemData)) {
        item->ParentSystem(System());
        item->ParentMenu(shared_from_this());
        // The command picture is looked up only while the record has none; once found it stays in
        // the record for later draws.
        if (item->ImageHandle() == 0 && host) {
            const std::string key = CommandPictureKey(r.ItemIdentifier);
            if (!key.empty()) item->ImageHandle(host->GlyphPicture(key));
        }
        PlanInput in;
        in.Theme = paint.Theme;
        in.Request = r;
        in.HasPicture = item->ImageHandle() != 0;
        in.IsSeparator = item->IsSeparator();
        in.IsSideBar = item->IsSideBar();
        in.HasSubMenu = item->HasSubMenu();
        in.KeyboardNavigation = keyboardNavigation_;
        in.MonochromeDisable = monochromeDisable_;
        in.PopupHeight = popupHeight;
        paint.Steps = PlanItem(in);
        paint.Item = std::move(item);
        // This runs after the plan is made, so the current item is still planned with keyboard
        // navigation on and the reset counts from the next request.
        if (!Selected(r) && mouseNavigation_ && keyboardNavigation_) {
            mouseNavigation_ = false;
            keyboardNavigation_ = false;
        }
    }
    paint.FrameWindow = paint.Theme == 1 && !(host && host->FlatMenus());
    return paint;
}

void Menu::TrackMenuWindowPos(WindowPos& pos) {
    GrowMenuWindow(pos);
    // A zero coordinate does not overwrite the remembered one, and what is remembered is the
    // position after GrowMenuWindow has changed it.
    if (pos.X != 0) lastMenuX_ = pos.X;
    if (pos.Y != 0) lastMenuY_ = pos.Y;
}

}  // namespace winbridge
