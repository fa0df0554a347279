#pragma once
// The menu form of the skinned main window: the picture holders of the title buttons (element 0
// resting, 1 pressed, 2 pointer over the button) and of the standard window icon, and the pop-up
// menus the window shows: the main menu under the icon, the panels, the cell numbers and the
// memory commands. Its items run what the window hands it; an item without a handler stays
// disabled.
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>

#include "controls/imagectl/Picture.h"

class QAction;
class QMenu;

namespace tallixp {

class frmMenu : public QObject {
    Q_OBJECT
public:
    explicit frmMenu(QObject* parent = nullptr);
    ~frmMenu() override;

    std::array<imagectl::PictureRef, 3> imgClose;
    std::array<imagectl::PictureRef, 3> imgMax;
    std::array<imagectl::PictureRef, 3> imgMin;
    // The standard window icon, the fallback of a skin without an icon.
    imagectl::PictureRef imgIcon;

    QMenu* mnuMain() const { return mnuMain_; }
    QMenu* mnuPanelsName() const { return mnuPanelsName_; }
    QMenu* mnuMemNum1() const { return mnuMemNum1_; }
    QMenu* mnuMemLists() const { return mnuMemLists_; }

    // The item of that name ("mnuCopy1"); null for none.
    QAction* Item(const QString& name) const;
    // Runs `handler` for the item and enables it; an empty handler disables it again.
    void Handle(const QString& name, std::function<void()> handler);
    // The items the window gives: mnuCopy1, mnuCut1, mnuPaste1, mnuMaxin, mnuExit1.
    static const std::array<const char*, 5>& WindowItems();

    // Closes every menu that is open.
    void Unload();

private:
    QAction* Add(QMenu* menu, const char* name, const char* caption);

    QMenu* mnuMain_ = nullptr;
    QMenu* mnuPanelsName_ = nullptr;
    QMenu* mnuMemNum1_ = nullptr;
    QMenu* mnuMemLists_ = nullptr;
    std::map<QString, QAction*> items_;
    std::map<QString, std::function<void()>> handlers_;
};

}  // namespace tallixp
