#pragma once
// A QWidget of the client as the library's WindowObject: its filters, effects and the tray
// messages it receives.
#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

#include "winbridge/WindowObject.h"

namespace winbridge::gui {

class QtMenuHost;

// Posted to a window that owns a notification-area icon for each mouse event over the icon.
class TrayMessageEvent : public QEvent {
public:
    TrayMessageEvent(std::uint32_t callbackMessage, std::uint32_t mouseMessage)
        : QEvent(EventType()), CallbackMessage(callbackMessage), MouseMessage(mouseMessage) {}
    static QEvent::Type EventType();
    const std::uint32_t CallbackMessage;
    const std::uint32_t MouseMessage;
};

class QtWindowObject : public WindowObject {
public:
    explicit QtWindowObject(QWidget* widget);
    ~QtWindowObject() override;

    QWidget* Widget() const { return widget_.data(); }

    bool IsForm() const override;
    WindowHandle Handle() const override;
    WindowHandle RootHandle() const override;
    bool IsMDIParent() const override;
    bool IsMDIChild() const override;
    std::string Name() const override;
    ScreenRect Rect() const override;
    void Install(FormFilter kind, FormListener& listener) override;
    void Remove(FormFilter kind) override;
    void Animate(std::uint32_t flags, std::int32_t milliseconds) override;
    void SetOpacity(std::uint8_t alpha) override;
    void SetStaysOnTop(bool onTop) override;
    void TrayMessage(std::uint32_t callbackMessage, std::uint32_t mouseMessage) override;
    // The widget's menus; themed while the form's filter is installed.
    MenuHost* Menus() override;
    QtMenuHost* QtMenus();

    // Filters of all objects that are installed now.
    static int LiveFilters();

private:
    QPointer<QWidget> widget_;
    std::array<QPointer<QObject>, 2> filters_;
    std::unique_ptr<QtMenuHost> menus_;
};

// The part of a w x h window that an animation shows at progress 0..1 (ANIMATION flags): a
// slide or roll grows from the named edge or from the centre; a hide runs the other way.
QRect AnimationMask(std::uint32_t flags, double progress, int w, int h);

// The class name of a widget (a QMenu popup is "QMenu").
QString ClassNameOf(const QWidget* window);

}  // namespace winbridge::gui
