#include <QGuiApplication>

#include "GraphWindowFixture.h"

using namespace rozovez_test;

namespace {
class GraphWindowScreenshot : public GraphWindowTest {};
}  // namespace

TEST_F(GraphWindowScreenshot, EmptyField) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    SelectFirstGraph(Field2D("Field", "-10", "10", 0xFAF5F0));
    QTest::qWait(100);
    const QImage shot = window->grab().toImage();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    ASSERT_TRUE(shot.save(QString::fromStdString((out / "rozovez-empty-field.png").string())));
}
