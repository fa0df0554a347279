#pragma once
// cTrayBadge: puts an icon with a tip into the desktop's notification area and turns clicks on
// it into events. On the host form it is a small square showing the current icon in a raised
// edge. Where the desktop has no notification area the control keeps its state and shows
// nothing; hosts ask TrayAvailable() before they rely on the icon to bring a window back.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/traybadge/TrayBadgeCore.h"

class QSystemTrayIcon;

namespace traybadge {

class cTrayBadge : public QWidget {
    Q_OBJECT
public:
    // 510 twips at 15 twips per pixel; every resize comes back to it.
    static constexpr int kSidePixels = 34;

    explicit cTrayBadge(QWidget* parent = nullptr);
    ~cTrayBadge() override;

    QIcon TrayIcon() const { return icon_; }
    // A null icon is ignored.
    void TrayIcon(const QIcon& icon);
    QString TrayTip() const { return QString::fromStdString(core_.TrayTip()); }
    void TrayTip(const QString& tip) { core_.TrayTip(tip.toStdString()); }
    bool InTray() const { return core_.InTray(); }
    void InTray(bool show) { core_.InTray(show); }
    bool UserMode() const { return core_.UserMode(); }
    void UserMode(bool value) { core_.UserMode(value); }
    bool TrayAvailable() const { return core_.TrayAvailable(); }

    TrayBadgeCore& Core() { return core_; }
    const TrayBadgeCore& Core() const { return core_; }
    // The icon a key of the core stands for (the current or the one being assigned).
    QIcon IconOf(IconKey key) const;
    // The built-in icon (16, 32 and 48 pixels), the default TrayIcon.
    static QIcon DefaultIcon();

    // Where new controls put their icons; tests install a recorder. Gives the previous one.
    using BackendFactory = std::function<std::unique_ptr<TrayBackend>(cTrayBadge& owner)>;
    static BackendFactory SetBackendFactory(BackendFactory factory);

    QSize sizeHint() const override { return {kSidePixels, kSidePixels}; }

signals:
    void MouseMove(int Id);
    void MouseDown(int Button, int Id);
    void MouseUp(int Button, int Id);
    void MouseDblClick(int Button, int Id);
    void PropertyChanged(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TrayBadgeCore core_;
    QIcon icon_;
    QIcon pending_;
    IconKey pendingKey_ = 0;
    IconKey iconKey_ = 0;
    IconKey nextKey_ = 0;
};

// The desktop's notification area through QSystemTrayIcon. Its activations map to the mouse
// notifications of the core: a click is a left press, the context request a right press, a
// double-click a left double-click; there are no moves or releases.
class QtTrayBackend : public TrayBackend {
public:
    explicit QtTrayBackend(cTrayBadge& owner);
    ~QtTrayBackend() override;
    bool Available() const override;
    void Add(const TrayRecord& record) override;
    void Modify(const TrayRecord& record) override;
    void Delete(const TrayRecord& record) override;

private:
    void Apply(const TrayRecord& record);

    cTrayBadge& owner_;
    QSystemTrayIcon* icon_ = nullptr;
    bool added_ = false;
};

}  // namespace traybadge
