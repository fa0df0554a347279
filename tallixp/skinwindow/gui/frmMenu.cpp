#include "tallixp/skinwindow/gui/frmMenu.h"

#include <QAction>
#include <QMenu>

#include "controls/imagectl/gui/QtBridge.h"
#include "controls/traybadge/gui/cTrayBadge.h"

namespace tallixp {

frmMenu::frmMenu(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("frmMenu"));
    imgIcon = imagectl::MakePicture(traybadge::cTrayBadge::DefaultIcon().pixmap(16, 16));

    mnuMain_ = new QMenu();
    mnuMain_->setObjectName(QStringLiteral("mnuMain"));
    Add(mnuMain_, "mnuCut1", "Cu&t");
    Add(mnuMain_, "mnuCopy1", "&Copy");
    Add(mnuMain_, "mnuPaste1", "&Paste");
    mnuMain_->addSeparator();
    mnuPanelsName_ = mnuMain_->addMenu(QStringLiteral("&Panels"));
    mnuPanelsName_->setObjectName(QStringLiteral("mnuPanelsName"));
    Add(mnuPanelsName_, "mnuPanelsName", "!!!");
    Add(mnuMain_, "mnuMaxin", "&Next view");
    mnuMain_->addSeparator();
    Add(mnuMain_, "mnuExit1", "E&xit");

    mnuMemNum1_ = new QMenu();
    mnuMemNum1_->setObjectName(QStringLiteral("mnuMemNum1"));
    Add(mnuMemNum1_, "mnuMem", "1");

    mnuMemLists_ = new QMenu();
    mnuMemLists_->setObjectName(QStringLiteral("mnuMemLists"));
    Add(mnuMemLists_, "mnuMemsAdd", "Add");
    Add(mnuMemLists_, "mnuMemsMinus", "Subtract");
    Add(mnuMemLists_, "mnuMemsDel", "Delete");
    Add(mnuMemLists_, "mnuMemsShow", "Show");
    Add(mnuMemLists_, "mnuMemsComment", "Comment");
}

frmMenu::~frmMenu() {
    delete mnuMain_;
    delete mnuMemNum1_;
    delete mnuMemLists_;
}

const std::array<const char*, 5>& frmMenu::WindowItems() {
    static const std::array<const char*, 5> names{"mnuCopy1", "mnuCut1", "mnuPaste1", "mnuMaxin", "mnuExit1"};
    return names;
}

QAction* frmMenu::Add(QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    const QString key = QString::fromLatin1(name);
    a->setObjectName(key);
    a->setEnabled(false);
    connect(a, &QAction::triggered, this, [this, key] {
        const auto h = handlers_.find(key);
        if (h != handlers_.end() && h->second) h->second();
    });
    items_[key] = a;
    return a;
}

QAction* frmMenu::Item(const QString& name) const {
    const auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void frmMenu::Handle(const QString& name, std::function<void()> handler) {
    QAction* a = Item(name);
    if (!a) return;
    a->setEnabled(static_cast<bool>(handler));
    handlers_[name] = std::move(handler);
}

void frmMenu::Unload() {
    for (QMenu* m : {mnuMain_, mnuMemNum1_, mnuMemLists_})
        if (m) m->hide();
}

}  // namespace tallixp
