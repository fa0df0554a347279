#pragma once
// Menus of the component windows built from tables of design captions: each entry becomes an
// action named by its control name (a caption "-" a separator), with its shortcut and, where
// given, the key under which the language file names it (the action's "menuKey" property).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

namespace components {

struct MenuEntry {
    const char* name;
    const char* caption;
    const char* shortcut;
    const char* key = "";
};

template <class Entries>
QMenu* AddDesignMenu(QMenuBar* bar, const char* name, const char* caption, const Entries& entries) {
    QMenu* m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    for (const MenuEntry& e : entries) {
        QAction* a = QString::fromUtf8(e.caption) == "-" ? m->addSeparator() : m->addAction(QString::fromUtf8(e.caption));
        a->setObjectName(e.name);
        if (*e.key) a->setProperty("menuKey", QString::fromLatin1(e.key));
        if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    return m;
}

}  // namespace components
