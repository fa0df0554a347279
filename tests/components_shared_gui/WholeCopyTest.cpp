// A result box that shows a slice of a long number copies the whole number.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "components/shared/gui/WholeCopy.h"

namespace {

class WholeCopy : public ::testing::Test {
protected:
    WholeCopy() {
        box.setReadOnly(true);
        box.setText(whole.left(26));
        components::CopyWhole(box, [this] { return whole; });
        box.show();
        box.setFocus();
        QApplication::clipboard()->clear();
    }
    // Opens the box's context menu and picks its Copy entry.
    bool CopyFromMenu() {
        bool found = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QLatin1String("&Copy")) && a->isEnabled()) {
                    found = true;
                    a->trigger();
                }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), box.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&box, &event);
        return found;
    }
    QString whole = QString(300, '7') + "1";
    QLineEdit box;
};

TEST_F(WholeCopy, TheKeysAndTheMenuCopyTheWholeNumber) {
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    QApplication::clipboard()->clear();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
    QApplication::clipboard()->clear();
    box.deselect();
    EXPECT_TRUE(CopyFromMenu());
    EXPECT_EQ(QApplication::clipboard()->text(), whole);
}

TEST_F(WholeCopy, PartOfTheSliceSelectedCopiesThatPart) {
    box.setSelection(3, 5);
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "77777");
}

}  // namespace
