#include <gtest/gtest.h>

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "tallixp/app/gui/HelpersForm.h"

namespace {

TEST(SetFormFontTest, ChangesTheFamilyOfEveryControlAndKeepsSizeAndStyle) {
    QWidget window;
    auto* label = new QLabel("a", &window);
    label->setObjectName("lblState");
    QFont big = label->font();
    big.setPointSize(17);
    big.setBold(true);
    label->setFont(big);
    auto* inner = new QWidget(&window);
    auto* button = new QPushButton("b", inner);
    button->setObjectName("cmdOK");

    tallixp::SetFormFont(&window, "Tahoma");

    EXPECT_EQ(window.font().family(), "Tahoma");
    EXPECT_EQ(label->font().family(), "Tahoma");
    EXPECT_EQ(label->font().pointSize(), 17);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(button->font().family(), "Tahoma");

    tallixp::SetFormFont(nullptr, "Tahoma");  // no window: nothing
}

}  // namespace
