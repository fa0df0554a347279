// Qt's own texts follow the suite's language: the buttons of a message box and the labels of the
// file dialog are Russian when Russian is chosen, English otherwise.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "commonkit/gui/QtTranslations.h"
#include "support/ComponentHome.h"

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
