// The file choosers: they open with an empty name box, also where the folder asked for is not
// there yet, and the open chooser's columns are as wide as their texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "../tallixp/PanelFixture.h"
#include "tallixp/gui/QtFilter.h"

namespace {

TEST(FileChooser, OpensWithAnEmptyNameBoxAndColumnsThatFit) {
    tallixp_test::ScopedPanelEnvironment env;
    const std::filesystem::path data = env.DataFolder();
    std::ofstream(data / "calculation of a long name.smc") << "x";
    for (const std::filesystem::path& folder : {data, data / "Scripts"}) {
        SCOPED_TRACE(folder.string());
        QString name = QStringLiteral("(not seen)");
        bool fits = false;
        QTimer::singleShot(200, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = box->text();
            fits = true;
            for (QTreeView* view : dialog->findChildren<QTreeView*>())
                for (int c = 0; c < view->header()->count(); ++c)
                    fits = fits && view->header()->sectionResizeMode(c) == QHeaderView::ResizeToContents;
            dialog->reject();
        });
        EXPECT_TRUE(tallixp::ChooseFileToOpen(nullptr, QStringLiteral("Load"), QString::fromStdString(folder.string()),
                                              QStringLiteral("Saved calculations (*.smc)"))
                        .isEmpty());
        EXPECT_EQ(name.toStdString(), "");
        EXPECT_TRUE(fits);
    }
    EXPECT_EQ(tallixp::ChooserFolder(QString::fromStdString((data / "Scripts").string())).toStdString(),
              data.string() + "/");
}

}  // namespace
