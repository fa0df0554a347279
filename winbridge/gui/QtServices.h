#pragma once
// The library on Qt: tooltip windows of our own, notification-area icons over QSystemTrayIcon,
// client widgets as WindowObjects, and pictures as the tray knows them.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "winbridge/System.h"

class QSystemTrayIcon;

namespace winbridge::gui {

// The client's widget (a form or a control) for the library; null for null.
std::shared_ptr<WindowObject> ObjectOf(QWidget* widget);

// A picture for the tray (0 for a null icon), and back.
Picture PictureOf(const QIcon& icon);
QIcon IconOf(Picture picture);

// One QSystemTrayIcon per identifier (per owner window). Its activations become mouse messages:
// a click is a left button up, a double-click a left double-click, the context request a right
// button up, the middle button a middle button up. Desktops do not report the mouse passing over.
class QtTrayIcons : public traybadge::TrayBackend {
public:
    QtTrayIcons() = default;
    ~QtTrayIcons() override;
    bool Available() const override;
    void Add(const traybadge::TrayRecord& record) override;
    void Modify(const traybadge::TrayRecord& record) override;
    void Delete(const traybadge::TrayRecord& record) override;

    QSystemTrayIcon* IconFor(std::int32_t id) const;
    static std::uint32_t MouseMessageOf(int activationReason);

private:
    void Apply(QSystemTrayIcon& icon, const traybadge::TrayRecord& record);
    std::map<std::int32_t, QSystemTrayIcon*> icons_;
};

class QtServices : public Services {
public:
    using TrayFactory = std::function<std::unique_ptr<traybadge::TrayBackend>()>;
    // Tests give a factory of recording trays.
    explicit QtServices(TrayFactory trays = {});
    std::unique_ptr<TipWindow> CreateTipWindow(const std::shared_ptr<WindowObject>& form, std::uint32_t style) override;
    std::unique_ptr<traybadge::TrayBackend> CreateTrayBackend() override;

private:
    TrayFactory trays_;
};

// A System whose windows, tooltips and tray icons are Qt's.
std::shared_ptr<System> NewSystem();

}  // namespace winbridge::gui
