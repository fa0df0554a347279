// Qt's own texts follow the suite's language: the buttons of a message box and the labels of the
// file dialog are Russian when Russian is chosen, English otherwise.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "commonkit/gui/QtTranslations.h"
#include "support/ComponentHome.h"
#include "support/Screenshot.h"

namespace {

struct Shown {
    QString yes, no, cancel, lookIn, fileName;
};

Shown QtTexts() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto label = [&dialog](const char* name) {
        const QLabel* l = dialog.findChild<QLabel*>(QString::fromLatin1(name));
        return l ? l->text() : QString();
    };
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Cancel)->text(), label("lookInLabel"), label("fileNameLabel")};
}

}  // namespace

TEST(QtTranslations, TheLanguageFileNamesQtsLanguage) {
    EXPECT_EQ(commonkit::QtLanguageOf("russian.lng"), "ru");
    EXPECT_EQ(commonkit::QtLanguageOf("/x/Languages/Russian.lng"), "ru");
    EXPECT_EQ(commonkit::QtLanguageOf("english.lng"), "");
    EXPECT_EQ(commonkit::QtLanguageOf(""), "");
}

TEST(QtTranslations, QtsButtonsAndFileDialogSpeakTheChosenLanguage) {
    {
        tallix_test::ComponentHome home("qt-translations", "russian.lng");
        ASSERT_TRUE(commonkit::InstallQtTranslations(*home.settings)) << "Qt's Russian translation is not installed";
        Shown ru = QtTexts();
        EXPECT_EQ(ru.yes.remove('&'), QString::fromUtf8("Да"));
        EXPECT_EQ(ru.no.remove('&'), QString::fromUtf8("Нет"));
        EXPECT_EQ(ru.cancel.remove('&'), QString::fromUtf8("Отмена"));
        EXPECT_EQ(ru.lookIn, QString::fromUtf8("Перейти к:"));
        EXPECT_EQ(ru.fileName.remove('&'), QString::fromUtf8("Имя файла:"));
    }
    tallix_test::ComponentHome home("qt-translations", "english.lng");
    EXPECT_FALSE(commonkit::InstallQtTranslations(*home.settings));
    Shown en = QtTexts();
    EXPECT_EQ(en.yes.remove('&'), "Yes");
    EXPECT_EQ(en.cancel.remove('&'), "Cancel");
    EXPECT_EQ(en.lookIn, "Look in:");
}

// The file dialog's detail view in the chosen language: a folder's type, a file's type, size and
// date of change as the language writes them (Qt's Russian translation has no "Folder", and Qt
// writes sizes and dates in the system's locale, which here is not the program's).
TEST(QtTranslations, TheFileDialogNamesTypesSizesAndDatesInTheChosenLanguage) {
    struct Case {
        const char* language;
        const char* folderType;
        const char* fileType;
        const char* size;
        const char* date;
    };
    const Case cases[] = {
        {"russian.lng", "Папка", "Текстовый документ", "2,50 КБ", "05.03.2024 14:07"},
        {"english.lng", "Folder", "plain text document", "2.50 KB", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        tallix_test::ComponentHome home("qt-file-dialog", c.language);
        commonkit::InstallQtTranslations(*home.settings);
        const std::filesystem::path folder = home.home / "files";
        std::filesystem::create_directories(folder / "sub");
        std::ofstream(folder / "a.txt") << std::string(2560, 'x');
        const QDateTime changed(QDate(2024, 3, 5), QTime(14, 7));
        QFile file(QString::fromStdString((folder / "a.txt").string()));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
        file.close();

        QFileDialog dialog(nullptr, QStringLiteral("Open"), QString::fromStdString(folder.string()));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.resize(760, 420);
        dialog.show();
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        ASSERT_TRUE(view->itemDelegate());
        EXPECT_EQ(view->itemDelegate()->objectName(), QStringLiteral("localeFileDelegate"));
        const auto row = [view](const char* name) {
            const QAbstractItemModel* model = view->model();
            for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                if (model->index(r, 0, view->rootIndex()).data().toString() == QString::fromUtf8(name))
                    return model->index(r, 0, view->rootIndex());
            return QModelIndex();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return row("sub").isValid() && row("a.txt").isValid() &&
                   !row("sub").siblingAtColumn(2).data().toString().isEmpty() &&
                   !row("a.txt").siblingAtColumn(2).data().toString().isEmpty();
        }));
        const QModelIndex file0 = row("a.txt");
        EXPECT_EQ(row("sub").siblingAtColumn(2).data().toString(), QString::fromUtf8(c.folderType));
        EXPECT_EQ(file0.siblingAtColumn(2).data().toString(), QString::fromUtf8(c.fileType));
        EXPECT_EQ(commonkit::FileDialogCellText(file0.siblingAtColumn(1)), QString::fromUtf8(c.size));
        if (c.date) EXPECT_EQ(commonkit::FileDialogCellText(file0.siblingAtColumn(3)), QString::fromUtf8(c.date));
        EXPECT_EQ(commonkit::FileDialogCellText(file0), QStringLiteral("a.txt"));
        EXPECT_TRUE(tallix_test::SaveScreenshot(dialog, std::string("qt-file-dialog-") +
                                                            (c.date ? "ru" : "en")));
    }
}
