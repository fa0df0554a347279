// The message boxes of the programs: a short text under a long title keeps the title whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

#include "platform/MessageSink.h"
#include "platform/gui/QtMessageSink.h"

namespace {

TEST(MessageBox, IsAsWideAsItsTitleNeeds) {
    for (const char* title : {"Ошибка загрузки файла: настройки панели", "The clipboard holds no number to paste"}) {
        platform::Message m;
        m.title = title;
        m.text = "OK?";
        m.icon = platform::MessageIcon::Warning;
        const auto box = platform::MessageBoxFor(m, nullptr);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GT(box->width(), QFontMetrics(bold).horizontalAdvance(QString::fromUtf8(title)) + 100) << title;
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(title));
        EXPECT_EQ(box->text(), "OK?");
        box->hide();
    }
}

}  // namespace
