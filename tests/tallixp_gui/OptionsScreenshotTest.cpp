// The options dialog on a real X server (Xvfb), one picture per page in the build folder.
#include <QGuiApplication>
#include <QImage>
#include <QTreeWidget>
#include <set>

#include "OptionsFixture.h"
#include "tallixp/options/gui/frmOptions.h"

namespace tallixp_test {

// Steps through the nodes under the options tree's first item and grabs the dialog at each; a page
// passes when its picture saves and a sample of its pixels has enough colours.
class OptionsScreenshot : public OptionsFixture {};

TEST_F(OptionsScreenshot, EveryPage) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    box.reset();
    tallixp::frmOptions dialog(g);
    dialog.Form_Load();
    const std::filesystem::path out = std::filesystem::path(TALLIX_BIN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(out);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTreeWidgetItem* root = dialog.findChild<QTreeWidget*>("tvwOptions")->topLevelItem(0);
    // The loop relies on this count, as child() returns null past the last node.
    ASSERT_EQ(root->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        dialog.findChild<QTreeWidget*>("tvwOptions")->setCurrentItem(root->child(i));
        // setCurrentItem emits no click, so the handler is called directly.
        dialog.Options()->tvwOptions_NodeClick(root->child(i));
        QTest::qWait(100);
        const QImage shot = dialog.grab().toImage();
        // Named after the page shown, so two nodes showing the same page would share one file.
        const std::string name = "options-" + dialog.Options()->VisiblePage().toStdString() + ".png";
        EXPECT_TRUE(shot.save(QString::fromStdString((out / name).string())));
        std::set<QRgb> colours;
        // Every third pixel both ways is enough: 600 by 400 gives 200 by 134 samples.
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 8u) << name;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace tallixp_test
