#pragma once
// The menus of a Qt form for the themed menus: every QMenu reachable from the form's menu bar
// is themed as it opens (its actions get records, the menu gets the MenuStyle), a menu control
// is a QAction, and the drop shadow of the XP look is painted over the screen behind the menu.
// A popup that holds the form's window menu carries the property "WindowMenu" = true; its
// actions may carry "WindowCommand" (SC_CLOSE, ...) for their pictures.
#include <QHash>
#include <QImage>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <memory>
#include <optional>

#include "winbridge/Menu.h"
#include "winbridge/MenuHost.h"

class QAction;
class QMenu;
class QWidget;

namespace winbridge::gui {

class QtMenuHost;

// Measures and paints the converted items of a themed QMenu; everything else goes to the
// application's style.
class MenuStyle : public QProxyStyle {
public:
    explicit MenuStyle(QtMenuHost& host);
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    QtMenuHost& host_;
};

class QtMenuHost : public QObject, public MenuHost {
public:
    explicit QtMenuHost(QWidget* form);
    ~QtMenuHost() override;

    // While armed, the popups of the menu bar are themed as they open (the form's filter).
    void Arm();
    void Disarm();
    bool Armed() const { return armed_; }

    void Attach(const std::shared_ptr<Menu>& menu) override;
    bool ConvertByControl(Menu& menu, const std::shared_ptr<MenuControl>& control, Picture image, bool separator,
                          bool sideBar) override;
    void SetCloseButtonEnabled(bool enabled) override;
    std::vector<std::string> WindowMenuTexts() const override;
    bool FlatMenus() const override { return flatMenus_; }
    bool KeyboardCues() const override;
    std::string OwnerFontFace() const override;
    std::int32_t OwnerDpi() const override;
    TextSize MeasureText(const FontSpec& font, const std::string& text) const override;
    bool SameCaption(const std::string& a, const std::string& b) const override;
    Picture GlyphPicture(const std::string& key) const override;

    // The desktop's flat-menu setting (off unless told).
    void SetFlatMenus(bool value) { flatMenus_ = value; }

    std::shared_ptr<Menu> ThemedMenu() const { return menu_.lock(); }
    // The record of an action, -1 for none.
    std::int32_t ItemIdOf(const QAction* action) const { return ids_.value(action, -1); }
    // The popup's side-bar record, -1 for none.
    std::int32_t SideBarOf(const QMenu* popup) const { return sideBars_.value(popup, -1); }
    bool Themed(const QMenu* popup) const { return themed_.contains(popup); }
    // The XP look with its own frame and shadow: the resolved theme is 1 and flat menus are off.
    bool OwnFrame() const;
    // The screen behind a shown popup (null where it could not be read).
    QImage Backdrop(const QMenu* popup) const { return backdrops_.value(popup); }
    // The text of an action as its item shows it: caption, Tab, shortcut.
    static QString ItemText(const QAction* action);
    // The width and height of an item's record: as the record measures it, widened where its
    // caption or shortcut, measured in the font the item is drawn in, would not show whole.
    std::optional<TextSize> ItemSize(std::int32_t id) const;
    // Starts keyboard navigation of the form's menu bar, as Alt (pressed and released alone) or
    // F10 does: the first menu opens, the arrows move between the items and the menus, Enter
    // opens or runs, Esc leaves. False when the form has no bar.
    bool StartKeyboardNavigation();
    // The form's menu bar while armed.
    QMenuBar* ArmedBar() const { return armed_ ? armedBar_.data() : nullptr; }
    // Themes a popup now (what opening it does).
    void ThemePopup(QMenu* popup);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenuBar* Bar() const;
    void ArmPopup(QMenu* popup);
    bool Search(Menu& menu, QMenu* popup, const std::shared_ptr<MenuControl>& control, Picture image, bool separator,
                bool sideBar);
    bool ConvertAction(Menu& menu, QMenu* popup, int position, const std::shared_ptr<MenuControl>& control,
                       Picture image, bool separator, bool sideBar, bool byPopup);
    void ApplyLook(QMenu* popup);

    QPointer<QWidget> form_;
    QPointer<QMenuBar> armedBar_;
    std::weak_ptr<Menu> menu_;
    MenuStyle* style_ = nullptr;
    bool armed_ = false;
    bool altAlone_ = false;
    bool flatMenus_ = false;
    QHash<const QAction*, std::int32_t> ids_;
    QHash<const QMenu*, std::int32_t> sideBars_;
    QHash<const QMenu*, QPointer<QMenu>> armedPopups_;
    QHash<const QMenu*, QPointer<QMenu>> themed_;
    QHash<const QMenu*, QImage> backdrops_;
    mutable QHash<QString, Picture> glyphs_;
};

// A QAction as a menu control of the form.
std::shared_ptr<MenuControl> ControlOf(QAction* action);

}  // namespace winbridge::gui
