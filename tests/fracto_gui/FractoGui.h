#pragma once
// Finding and clicking the named controls of fracto's windows in tests.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace fracto_test {

template <class W>
W* Find(QWidget& w, const char* name) {
    W* c = w.findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void Click(QWidget& w, const char* name) { QTest::mouseClick(Find<QPushButton>(w, name), Qt::LeftButton); }

}  // namespace fracto_test
