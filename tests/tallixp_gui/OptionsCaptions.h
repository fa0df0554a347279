/*
 * Measures the tree's items first, then brings up each page with ShowPage and compares the widgets
 * on it with their size hints. Widgets hidden on the current page, empty texts and word-wrapped
 * labels are left out. The box must already be loaded, and it is left on the last page visited.
 */
#pragma once
// Checks that the options control shows every caption whole on every page: the tree's page
// names and each check box, button and one-line label as wide as its text needs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QFontMetrics>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/options/gui/TP_OptionsBox.h"

namespace tallixp_test {

inline void ExpectCaptionsWhole(tallixp::TP_OptionsBox& box) {
    auto* tree = box.findChild<QTreeWidget*>("tvwOptions");
    ASSERT_NE(tree, nullptr);
    const QFontMetrics metrics(tree->font());
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const int right = tree->visualItemRect(*it).left() + tree->iconSize().width() +
                          metrics.horizontalAdvance((*it)->text(0)) + 8;
        EXPECT_LE(right, tree->viewport()->width()) << (*it)->text(0).toStdString();
    }
    // Direct children only, because frames inside a page are XPFrames too and are not pages to
    // show.
    const auto pages = box.findChildren<imagectl::XPFrame*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(pages.isEmpty());
    for (imagectl::XPFrame* page : pages) {
        box.ShowPage(page->objectName());
        // Qt puts layout work off until the event loop runs; activating it now makes the widths
        // below current.
        if (page->layout()) page->layout()->activate();
        EXPECT_LE(page->geometry().right(), box.width() - 1) << page->objectName().toStdString();
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&box)) continue;
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* button = qobject_cast<QAbstractButton*>(w);
            if (!(button && !button->text().isEmpty()) && !(label && !label->wordWrap() && !label->text().isEmpty()))
                continue;
            EXPECT_GE(w->width(), w->sizeHint().width())
                << page->objectName().toStdString() << " " << w->objectName().toStdString();
        }
    }
}

}  // namespace tallixp_test
