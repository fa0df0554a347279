/*
 * Gives the popups of a form the look that the Menu object decides, through a QStyle and an event
 * filter. Arm hooks the popups; when one is about to show, ThemePopup registers its actions with
 * the Menu, keeps their ids and calls ApplyLook, which sets the style and the margins. From then
 * on MenuStyle answers QMenu's layout and paint requests by asking the host for sizes and the Menu
 * for paint plans. The tables keyed by popup and action are shared by all of this and are emptied
 * by Disarm. The Menu is held weakly, so each step checks that it still exists.
 */
#include "winbridge/gui/QtMenuHost.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOption>
#include <algorithm>

#include "winbridge/MenuWindowRules.h"
#include "winbridge/gui/MenuGlyphs.h"
#include "winbridge/gui/MenuPainter.h"
#include "winbridge/gui/QtServices.h"

namespace winbridge::gui {

namespace {

// Wraps an action without owning it. Once the action is deleted the QPointer is null: the caption
// is then empty, and setting the check does nothing.
class QtMenuControl : public MenuControl {
public:
    explicit QtMenuControl(QAction* action) : action_(action) {}
    bool IsMenuControl() const override { return action_ != nullptr; }
    std::string Caption() const override {
        // Only the part before the tab counts: "&Open\tCtrl+O" gives "&Open", with the access mark
        // kept.
        return action_ ? action_->text().section(QLatin1Char('\t'), 0, 0).toStdString() : std::string();
    }
    void SetChecked(bool value) override {
        if (!action_) return;
        // An action that is not checkable does not report itself as checked. It stays checkable
        // when the value is false.
        action_->setCheckable(true);
        action_->setChecked(value);
    }

private:
    QPointer<QAction> action_;
};

// A layout pass of QMenu adds the widest shortcut to every item; the style takes it off again.
const char* const kShortcutAllowance = "winbridgeShortcutAllowance";

// The sum of the heights of a popup's items.
int ItemsHeight(const QMenu* popup) {
    int h = 0;
    for (QAction* a : popup->actions()) h += popup->actionGeometry(a).height();
    return h;
}

// On this platform a translucent menu is used and the shadow is left to the compositor to blend.
bool Compositing() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace

std::shared_ptr<MenuControl> ControlOf(QAction* action) {
    return action ? std::make_shared<QtMenuControl>(action) : nullptr;
}

// ---- MenuStyle ----

MenuStyle::MenuStyle(QtMenuHost& host) : host_(host) {}

namespace {

// The gate for every override of MenuStyle. Null, for another widget, a popup not themed yet or a
// Menu that is gone, sends the request to the base style.
const QMenu* ThemedPopup(const QtMenuHost& host, const QWidget* widget) {
    const auto* popup = qobject_cast<const QMenu*>(widget);
    return popup && host.Themed(popup) && host.ThemedMenu() ? popup : nullptr;
}

// The action of a measure request: QMenu measures before it knows where its items lie, so the
// action is found by the text and kind the option carries.
QAction* ActionOfOption(const QMenu* popup, const QStyleOptionMenuItem& opt) {
    const bool separator = opt.menuItemType == QStyleOptionMenuItem::Separator;
    for (QAction* a : popup->actions())
        if (a->isVisible() && a->isSeparator() == separator && (QtMenuHost::ItemText(a) == opt.text || a->text() == opt.text))
            return a;
    return nullptr;
}

}  // namespace

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (ThemedPopup(host_, widget)) {
        switch (metric) {
            case PM_MenuHMargin:
            // No margins from the style: ApplyLook makes the room with contents margins, and extra
            // pixels here would shift the items against the side bar and the frame.
            case PM_MenuVMargin: return 0;
            case PM_MenuPanelWidth:
                // Room for the three nested lines that drawPrimitive draws for PE_FrameMenu.
                if (host_.ThemedMenu()->Theme() == MENU_THEME::MENU_THEME_WIN2K) return 3;
                // The one-pixel frame of this look lies inside the contents margins set by
                // ApplyLook, so the panel adds nothing. Flat menus go on to the base style.
                if (host_.OwnFrame()) return 0;
                break;
            default: break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const QMenu* popup = ThemedPopup(host_, widget);
    const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuItem && popup && opt) {
        QAction* action = ActionOfOption(popup, *opt);
        const std::int32_t id = host_.ItemIdOf(action);
        // An action not registered with the Menu has no size there and is measured by the base
        // style.
        if (id >= 0) {
            // The side bar stands in a column of its own, outside QMenu's item layout.
            if (id == host_.SideBarOf(popup)) return QSize(0, 0);
            if (const auto measured = host_.ItemSize(id)) {
                const int allowance = popup->property(kShortcutAllowance).toInt();
                // QMenu adds the allowance again afterwards: measured 120 with an allowance of 30
                // returns 90 and is laid out at 120. At least 1 is returned so that the item never
                // counts as empty.
                return QSize(std::max(1, measured->Width - allowance), measured->Height);
            }
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    const QMenu* popup = ThemedPopup(host_, widget);
    const auto menu = host_.ThemedMenu();
    if (popup && element == CE_MenuItem) {
        const auto* opt = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // While painting the layout is known, so the action is found by position, which also tells
        // items with equal text apart.
        QAction* action = opt ? popup->actionAt(opt->rect.center()) : nullptr;
        const std::int32_t id = host_.ItemIdOf(action);
        const auto item = menu->Item(id);
        if (item) {
            DrawRequest r;
            r.Action = ODA_DRAWENTIRE;
            if (opt->state & State_Selected) r.State |= ODS_SELECTED;
            // Separators are handed over as disabled, whatever the state of their action.
            if (!(opt->state & State_Enabled) || item->IsSeparator()) r.State |= ODS_DISABLED;
            if (opt->checkType != QStyleOptionMenuItem::NotCheckable && opt->checked) r.State |= ODS_CHECKED;
            if (!menu->KeyboardNavigation()) r.State |= ODS_NOACCEL;
            // An action without the property gives 0.
            r.ItemIdentifier = action->property("WindowCommand").toInt();
            // The id is the key by which the Menu finds its record of the item.
            r.ItemData = id;
            // QRect's right and bottom are the last pixels inside; ItemRect wants the first ones
            // outside.
            r.Item = {opt->rect.left(), opt->rect.top(), opt->rect.right() + 1, opt->rect.bottom() + 1};
            // Decides only what to draw. The steps come back in the result and are painted by
            // ExecutePlan below.
            const ItemPaint paint = menu->DrawMenuItem(r);
            ItemContent content;
            content.Caption = QString::fromStdString(item->Caption());
            content.Shortcut = QString::fromStdString(item->ShortcutText());
            content.SeparatorCaption = QString::fromStdString(item->CaptionText());
            content.Picture = IconOf(item->ImageHandle());
            content.Font = FontOf(item->MenuFont(host_));
            // Read from the state that came back with the plan, not from the request.
            content.NoAccel = (paint.State & ODS_NOACCEL) != 0;
            content.FlatMenus = host_.FlatMenus();
            content.HasSubMenu = item->HasSubMenu();
            content.Selected = Selected(r);
            content.XP = paint.Theme == 1;
            ExecutePlan(*painter, paint.Steps, r.Item, content, SysColours::FromPalette(opt->palette));
            return;
        }
    }
    // QMenu clips this element to the area its items and border leave free, so filling the whole
    // popup does not paint over them. The frame, the shadow and the side bar are drawn here as
    // well.
    if (popup && element == CE_MenuEmptyArea) {
        const QRect whole = popup->rect();
        const SysColours colours = SysColours::FromPalette(popup->palette());
        painter->save();
        if (host_.OwnFrame()) {
            // The shadow strips at the right and bottom belong to the window but not to the
            // visible menu.
            const QRect client = whole.adjusted(0, 0, -kShadowStrip, -kShadowStrip);
            painter->fillRect(client, ColourOf(kXPMenuBackground));
            painter->setPen(colours.BtnShadow);
            // An outline drawn with a one-pixel pen reaches one pixel further than the rectangle,
            // hence the -1.
            painter->drawRect(client.adjusted(0, 0, -1, -1));
            PaintMenuShadow(*painter, whole, host_.Backdrop(popup));
        } else {
            painter->fillRect(whole, menu->Theme() == MENU_THEME::MENU_THEME_WINXP ? colours.MenuBar : colours.Menu);
        }
        const std::int32_t bar = host_.SideBarOf(popup);
        if (const auto item = menu->Item(bar)) {
            // The distance from the window's edge to the content: 3 in the classic look, 0 + 1
            // with the own frame.
            const int frame = pixelMetric(PM_MenuPanelWidth, nullptr, widget) + (host_.OwnFrame() ? 1 : 0);
            // Undoes the sum in ApplyLook to get the bar's measured height back. For 20 the margin
            // there is 21, or 22 with the own frame, and both give 20 here. The two places must
            // change together.
            const int h = popup->contentsMargins().left() - (host_.OwnFrame() ? 1 : 0) - 1;
            DrawRequest r;
            r.State = ODS_DISABLED;
            r.ItemData = bar;
            r.Item = {frame, frame, frame + h + 1, frame + h};
            // The rectangle spans only the top of the bar, so the height over all items is passed
            // beside it.
            const ItemPaint paint = menu->DrawMenuItem(r, h + ItemsHeight(popup));
            ItemContent content;
            content.Caption = QString::fromStdString(item->Caption());
            content.Font = FontOf(item->MenuFont(host_));
            content.XP = paint.Theme == 1;
            ExecutePlan(*painter, paint.Steps, r.Item, content, colours);
        }
        painter->restore();
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const QMenu* popup = ThemedPopup(host_, widget);
    if (popup && (element == PE_PanelMenu || element == PE_FrameMenu)) {
        const auto menu = host_.ThemedMenu();
        // The option may be null; the popup's own palette then serves.
        const SysColours c = SysColours::FromPalette(option ? option->palette : popup->palette());
        const QRect whole = popup->rect();
        if (menu->Theme() == MENU_THEME::MENU_THEME_WIN2K) {
            if (element == PE_PanelMenu) {
                painter->fillRect(whole, c.Menu);
            } else {
                // The raised frame of a classic menu window: a light and a dark edge, then the
                // menu colour.
                const auto edge = [painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
                    painter->setPen(topLeft);
                    painter->drawLine(r.topLeft(), r.topRight());
                    painter->drawLine(r.topLeft(), r.bottomLeft());
                    painter->setPen(bottomRight);
                    painter->drawLine(r.bottomLeft(), r.bottomRight());
                    painter->drawLine(r.topRight(), r.bottomRight());
                };
                const QRect r = whole.adjusted(0, 0, -1, -1);
                const QRect in = r.adjusted(1, 1, -1, -1);
                painter->save();
                edge(r, c.Menu, c.MenuText);
                edge(in, c.BtnHighlight, c.BtnShadow);
                painter->setPen(c.Menu);
                painter->drawRect(in.adjusted(1, 1, -1, -1));
                painter->restore();
            }
            return;
        }
        if (host_.OwnFrame()) {
            // Background of the client part; the frame and the shadow strips come with the
            // empty area.
            if (element == PE_PanelMenu)
                painter->fillRect(whole.adjusted(0, 0, -kShadowStrip, -kShadowStrip), ColourOf(kXPMenuBackground));
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// ---- QtMenuHost ----

QtMenuHost::QtMenuHost(QWidget* form) : form_(form) {
    style_ = new MenuStyle(*this);
    // QWidget::setStyle does not take ownership, so the host owns the one style that all its
    // popups share.
    style_->setParent(this);
}

// Popups can outlive the host, so the style must be taken off them before it is deleted with the
// host's children.
QtMenuHost::~QtMenuHost() { Disarm(); }

QMenuBar* QtMenuHost::Bar() const {
    if (!form_) return nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(form_.data()))
        if (auto* bar = qobject_cast<QMenuBar*>(main->menuWidget())) return bar;
    for (QMenuBar* bar : form_->findChildren<QMenuBar*>())
        if (bar->window() == form_->window()) return bar;
    return nullptr;
}

// Hooks the popups of the bar, the form's key events and the form's window menus. A second call
// does nothing. Deeper submenus are hooked later, when ThemePopup runs for their parent.
void QtMenuHost::Arm() {
    if (armed_ || !form_) return;
    armed_ = true;
    if (QMenuBar* bar = Bar()) {
        for (QAction* a : bar->actions())
            if (a->menu()) ArmPopup(a->menu());
        armedBar_ = bar;
    }
    form_->installEventFilter(this);
    for (QMenu* popup : form_->findChildren<QMenu*>())
        if (popup->property("WindowMenu").toBool()) ArmPopup(popup);
}

void QtMenuHost::ArmPopup(QMenu* popup) {
    // A popup is hooked once; a second connection would run ThemePopup twice for each opening.
    if (!popup || armedPopups_.contains(popup)) return;
    armedPopups_.insert(popup, popup);
    // After the client's own handlers, which prepare the popup.
    connect(popup, &QMenu::aboutToShow, this, [this, p = QPointer<QMenu>(popup)] {
        if (p) ThemePopup(p);
    });
    // The raw pointer serves only as a key here. When this signal comes the QMenu part is already
    // destroyed, so it must not be used.
    connect(popup, &QObject::destroyed, this, [this, popup] {
        armedPopups_.remove(popup);
        themed_.remove(popup);
        sideBars_.remove(popup);
        backdrops_.remove(popup);
    });
    popup->installEventFilter(this);
}

// Undoes Arm and the look of the popups. The pointers may be null for popups deleted meanwhile,
// and the tables are emptied last because the loops still need them.
void QtMenuHost::Disarm() {
    if (!armed_) return;
    armed_ = false;
    if (form_) form_->removeEventFilter(this);
    armedBar_.clear();
    for (const auto& p : std::as_const(armedPopups_)) {
        if (!p) continue;
        disconnect(p, nullptr, this, nullptr);
        p->removeEventFilter(this);
    }
    for (const auto& p : std::as_const(themed_)) {
        if (!p) continue;
        // A style that someone else has set since is left in place. A null style returns the popup
        // to the application's.
        if (p->style() == style_) p->setStyle(nullptr);
        p->setContentsMargins(0, 0, 0, 0);
        // An invalid value removes the property.
        p->setProperty(kShortcutAllowance, QVariant());
    }
    for (auto it = ids_.cbegin(); it != ids_.cend(); ++it) disconnect(it.key(), nullptr, this, nullptr);
    armedPopups_.clear();
    themed_.clear();
    sideBars_.clear();
    backdrops_.clear();
    ids_.clear();
}

// The ids are valid only within one Menu. With the same Menu nothing is cleared, so items
// converted earlier keep their records.
void QtMenuHost::Attach(const std::shared_ptr<Menu>& menu) {
    if (menu_.lock() == menu) return;
    // Another Menu's records mean nothing to this one.
    ids_.clear();
    sideBars_.clear();
    menu_ = menu;
}

QString QtMenuHost::ItemText(const QAction* action) {
    QString text = action->text();
    // A tab in the text means that it brings its own shortcut. Otherwise "&Open" with Ctrl+O
    // becomes "&Open\tCtrl+O".
    if (!text.contains(QLatin1Char('\t')) && !action->shortcut().isEmpty())
        text += QLatin1Char('\t') + action->shortcut().toString(QKeySequence::NativeText);
    return text;
}

// Registers one action with the Menu and stores the id. False means there is no such position, the
// action is registered already or the Menu declined; Search relies on this to keep looking.
bool QtMenuHost::ConvertAction(Menu& menu, QMenu* popup, int position, const std::shared_ptr<MenuControl>& control,
                               Picture image, bool separator, bool sideBar, bool byPopup) {
    QAction* a = popup->actions().value(position);
    // Thanks to this check an item that got its picture through ConvertByControl keeps it when
    // ThemePopup later goes over the whole popup.
    if (!a || ids_.contains(a)) return false;
    MenuItemInfo info;
    info.Text = ItemText(a).toStdString();
    info.Separator = a->isSeparator();
    info.Default = popup->defaultAction() == a;
    info.HasSubMenu = a->menu() != nullptr;
    const auto id = menu.ConvertItem(info, control, image, separator, sideBar, byPopup,
                                     popup->property("WindowMenu").toBool());
    if (!id) return false;
    ids_.insert(a, *id);
    // A later action may be created at the same address and would otherwise inherit the old id.
    connect(a, &QObject::destroyed, this, [this, a] { ids_.remove(a); });
    if (separator) a->setSeparator(true);
    // Only the first item of a popup can become the side bar.
    if (sideBar && position == 0) {
        // The side bar is greyed and stands alone in the popup's first column.
        a->setEnabled(false);
        sideBars_.insert(popup, *id);
    }
    // The new record can change widths and margins, so a popup that already has the look is laid
    // out again.
    if (themed_.contains(popup)) ApplyLook(popup);
    return true;
}

bool QtMenuHost::Search(Menu& menu, QMenu* popup, const std::shared_ptr<MenuControl>& control, Picture image,
                        bool separator, bool sideBar) {
    const auto actions = popup->actions();
    for (int k = 0; k < actions.size(); ++k) {
        // Depth first: the item itself is tried before its submenu, and the first conversion ends
        // the whole search.
        if (ConvertAction(menu, popup, k, control, image, separator, sideBar, false)) return true;
        if (QMenu* sub = actions[k]->menu())
            if (Search(menu, sub, control, image, separator, sideBar)) return true;
    }
    return false;
}

bool QtMenuHost::ConvertByControl(Menu& menu, const std::shared_ptr<MenuControl>& control, Picture image,
                                  bool separator, bool sideBar) {
    QMenuBar* bar = Bar();
    if (!bar) return false;
    // The titles on the bar are not candidates themselves, only the items in their popups.
    for (QAction* top : bar->actions())
        if (QMenu* popup = top->menu())
            if (Search(menu, popup, control, image, separator, sideBar)) return true;
    return false;
}

// Runs each time the popup is about to show, so items added since the last time are picked up and
// known ones are skipped. ApplyLook comes last because it measures the converted items.
void QtMenuHost::ThemePopup(QMenu* popup) {
    const auto menu = menu_.lock();
    if (!menu || !popup) return;
    const int n = static_cast<int>(popup->actions().size());
    for (int i = 0; i < n; ++i) ConvertAction(*menu, popup, i, nullptr, 0, false, false, true);
    for (QAction* a : popup->actions())
        if (a->menu()) ArmPopup(a->menu());
    ApplyLook(popup);
}

// True when the menu draws its own frame and shadow: XP look without flat menus. Margins, window
// flags, painting and the screen grab all follow this one answer.
bool QtMenuHost::OwnFrame() const {
    const auto menu = menu_.lock();
    return menu && menu->Theme() == MENU_THEME::MENU_THEME_WINXP && !flatMenus_;
}

void QtMenuHost::ApplyLook(QMenu* popup) {
    const auto menu = menu_.lock();
    if (!menu) return;
    // Must come before the layout passes below, as the style handles only themed popups.
    themed_.insert(popup, popup);
    if (popup->style() != style_) popup->setStyle(style_);
    // Eight points in pixels, negative for character height: at 96 dpi 8 * 96 / 72 rounds to 11,
    // so the height is -11.
    popup->setFont(FontOf({OwnerFontFace(), -MulDiv(8, OwnerDpi(), 72), 400}));
    const bool own = OwnFrame();
    int left = 0;
    // The bar stands upright, so its measured height becomes the width of the column, plus one
    // pixel. drawControl reads it back from the margin.
    if (const auto bar = menu->MeasureMenuItem(SideBarOf(popup))) left = bar->Height + 1;
    // One pixel on each side for the frame line, and the shadow strips at the right and bottom.
    if (own) popup->setContentsMargins(left + 1, 1, 1 + kShadowStrip, 1 + kShadowStrip);
    else popup->setContentsMargins(left, 0, 0, 0);
    // This attribute and the window flag below are changed only while the popup is hidden:
    // changing window flags hides a visible widget, and translucency has to be set before the
    // window is created.
    if (popup->testAttribute(Qt::WA_TranslucentBackground) != (own && Compositing()) && !popup->isVisible())
        popup->setAttribute(Qt::WA_TranslucentBackground, own && Compositing());
    if (bool(popup->windowFlags() & Qt::NoDropShadowWindowHint) != own && !popup->isVisible())
        popup->setWindowFlag(Qt::NoDropShadowWindowHint, own);
    // Lay out once without allowance to learn how much QMenu adds for shortcuts, then take it off.
    popup->setProperty(kShortcutAllowance, 0);
    QEvent restyle(QEvent::StyleChange);
    // The style change makes QMenu discard its item layout, and sizeHint() then builds a new one.
    QCoreApplication::sendEvent(popup, &restyle);
    (void)popup->sizeHint();
    int widest = 0, laidOut = 0;
    for (QAction* a : popup->actions()) {
        const std::int32_t id = ItemIdOf(a);
        if (id < 0 || id == SideBarOf(popup)) continue;
        if (const auto m = ItemSize(id)) widest = std::max(widest, m->Width);
        laidOut = std::max(laidOut, popup->actionGeometry(a).width());
    }
    // If the widest item measures 120 and QMenu laid it out at 150, the allowance is 30. The
    // second style change lets sizeFromContents apply it.
    popup->setProperty(kShortcutAllowance, std::max(0, laidOut - widest));
    QCoreApplication::sendEvent(popup, &restyle);
}

namespace {

// A caption as drawn with its access key shown: "&x" is x, "&&" one "&".
QString WithoutAccessMarks(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        // An & at the very end has nothing to mark and is kept.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

}  // namespace

// The size from the Menu, widened where the text in Qt's own font metrics needs more room.
// Separators and side bars keep the Menu's size. Both sizeFromContents and the allowance in
// ApplyLook use this, so the two agree.
std::optional<TextSize> QtMenuHost::ItemSize(std::int32_t id) const {
    const auto menu = menu_.lock();
    if (!menu) return std::nullopt;
    auto size = menu->MeasureMenuItem(id);
    const auto item = menu->Item(id);
    if (!size || !item || item->IsSeparator() || item->IsSideBar()) return size;
    const QFontMetrics fm(FontOf(item->MenuFont(*this)));
    const QString shortcut = QString::fromStdString(item->ShortcutText());
    const std::int32_t fit =
        TextFitWidth(menu->Theme() == MENU_THEME::MENU_THEME_WINXP ? 1 : 0,
                     fm.horizontalAdvance(WithoutAccessMarks(QString::fromStdString(item->Caption()))),
                     shortcut.isEmpty() ? 0 : fm.horizontalAdvance(shortcut), item->HasSubMenu());
    size->Width = std::max(size->Width, fit);
    return size;
}

// Opens the first usable menu of the armed bar. On false nothing has been changed, and eventFilter
// lets the key go on to the form.
bool QtMenuHost::StartKeyboardNavigation() {
    QMenuBar* bar = ArmedBar();
    if (!bar || !bar->isVisible() || !form_) return false;
    QAction* first = nullptr;
    for (QAction* a : bar->actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) {
            first = a;
            break;
        }
    if (!first) return false;
    if (const auto menu = menu_.lock()) {
        // Set before the menu opens, because drawControl reads the keyboard state to decide
        // whether access keys are underlined.
        menu->SetMouseNavigation(false);
        menu->SetKeyboardNavigation(true);
    }
    bar->setActiveAction(first);
    return true;
}

// Serves two kinds of objects: the form, for the keys that open the menu bar, and themed popups,
// for the size and the backdrop of their window. Only a key that really opened the bar is
// swallowed.
bool QtMenuHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_ && armed_) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                const bool alt = key->key() == Qt::Key_Alt;
                // Every key press sets this anew, so another key or an automatic repeat of Alt
                // clears it.
                altAlone_ = alt && !key->isAutoRepeat() ? true : false;
                if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && StartKeyboardNavigation())
                    return true;
                break;
            }
            case QEvent::KeyRelease: {
                const auto* key = static_cast<QKeyEvent*>(event);
                // Alt released with no other key between opens the menu bar, as F10 does.
                if (key->key() == Qt::Key_Alt && altAlone_) {
                    altAlone_ = false;
                    if (StartKeyboardNavigation()) return true;
                }
                break;
            }
            case QEvent::MouseButtonPress:
            case QEvent::FocusOut:
            // A click or a change of window while Alt is down means that Alt was not meant for the
            // menu.
            case QEvent::WindowDeactivate: altAlone_ = false; break;
            default: break;
        }
        return false;
    }
    auto* popup = qobject_cast<QMenu*>(watched);
    if (!popup || !themed_.contains(popup)) return false;
    // OwnFrame() is true only with a living Menu, so the pointer locked below is not null.
    if (event->type() == QEvent::Show && OwnFrame()) {
        const auto menu = menu_.lock();
        QRect g = popup->geometry();
        WindowPos pos{g.x(), g.y(), g.width(), g.height()};
        menu->TrackMenuWindowPos(pos);
        // Only a changed size is taken over; the position stays. The geometry is read again
        // afterwards so that the grab matches the final window.
        if (pos.Cx != g.width() || pos.Cy != g.height()) popup->resize(pos.Cx, pos.Cy);
        g = popup->geometry();
        // The screen behind the menu, at the menu's own place, before the menu covers it.
        QImage behind;
        // A translucent popup stores a null image, which makes PaintMenuShadow paint with alpha
        // instead.
        if (!popup->testAttribute(Qt::WA_TranslucentBackground))
            if (QScreen* screen = popup->screen()) {
                // grabWindow counts from the screen's corner: a menu at x = 2000 on a screen that
                // starts at 1920 is grabbed from 80.
                const QPoint at = g.topLeft() - screen->geometry().topLeft();
                behind = screen->grabWindow(0, at.x(), at.y(), g.width(), g.height()).toImage();
            }
        backdrops_.insert(popup, behind);
    } else if (event->type() == QEvent::Hide) {
        // The picture is valid for one showing only, as the screen behind may change before the
        // next.
        backdrops_.remove(popup);
    }
    return false;
}

// Works on the top-level window that holds the form, then brings the close items of the form's
// window menus into line.
void QtMenuHost::SetCloseButtonEnabled(bool enabled) {
    if (!form_) return;
    QWidget* w = form_->window();
    const Qt::WindowFlags flags = w->windowFlags();
    // Skipped when nothing would change, because setWindowFlags hides the window.
    if (bool(flags & Qt::WindowCloseButtonHint) != enabled || !(flags & Qt::CustomizeWindowHint)) {
        const bool visible = w->isVisible();
        // With CustomizeWindowHint Qt no longer supplies the default title bar parts, so the
        // others are asked for by name.
        Qt::WindowFlags next = flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinMaxButtonsHint;
        next.setFlag(Qt::WindowCloseButtonHint, enabled);
        w->setWindowFlags(next);
        // Shown again only if it was visible before, so a hidden window stays hidden.
        if (visible) w->show();
    }
    for (QMenu* popup : form_->findChildren<QMenu*>()) {
        if (!popup->property("WindowMenu").toBool()) continue;
        for (QAction* a : popup->actions())
            if (a->property("WindowCommand").toInt() == SC_CLOSE) a->setEnabled(enabled);
    }
}

std::vector<std::string> QtMenuHost::WindowMenuTexts() const {
    std::vector<std::string> texts;
    if (!form_) return texts;
    for (QMenu* popup : form_->findChildren<QMenu*>())
        if (popup->property("WindowMenu").toBool()) {
            // Each action gives one entry, separators included, so indexes match positions in the
            // menu. Only the first window menu found is read.
            for (QAction* a : popup->actions()) texts.push_back(ItemText(a).toStdString());
            break;
        }
    return texts;
}

bool QtMenuHost::KeyboardCues() const {
    return QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, form_) != 0;
}

std::string QtMenuHost::OwnerFontFace() const {
    // Without a form the application's font stands in, as 96 dpi does in OwnerDpi.
    return (form_ ? form_->font() : QApplication::font()).family().toStdString();
}

std::int32_t QtMenuHost::OwnerDpi() const { return form_ ? form_->logicalDpiY() : 96; }

TextSize QtMenuHost::MeasureText(const FontSpec& font, const std::string& text) const {
    // The text is measured as given, with any & in it; ItemSize strips the marks before it
    // measures captions.
    const QFontMetrics fm(FontOf(font));
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

bool QtMenuHost::SameCaption(const std::string& a, const std::string& b) const {
    // Spaces around the text and letter case are ignored, but access marks count: " Open" equals
    // "open", "&Open" does not.
    return QString::fromStdString(a).trimmed().compare(QString::fromStdString(b).trimmed(), Qt::CaseInsensitive) == 0;
}

Picture QtMenuHost::GlyphPicture(const std::string& key) const {
    const QString k = QString::fromStdString(key);
    if (!glyphs_.contains(k)) {
        const QImage glyph = MenuGlyph(k);
        // An unknown key is stored as 0, so it too is looked up only once.
        glyphs_.insert(k, glyph.isNull() ? 0 : PictureOf(QIcon(QPixmap::fromImage(glyph))));
    }
    return glyphs_.value(k);
}

}  // namespace winbridge::gui
