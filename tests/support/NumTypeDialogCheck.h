#pragma once
// The number-type dialog as every component program shows it: the texts of the graph builder's
// dialog (the reference) in the program's language, all five of them, and the entry the user
// picks stored as the mode. Used with DialogScript, which answers the modal dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "commonkit/registry/Registries.h"
#include "commonkit_gui/DialogScript.h"
#include "support/Screenshot.h"

namespace tallix_test {

struct NumTypeTexts {
    const char* caption;
    const char* frame;
    const char* modes[3];
    const char* ok;
    const char* cancel;
    const char* everyProgram;  // the note that the type is set for every program
};

inline const NumTypeTexts& ReferenceNumTypeTexts(bool russian) {
    static const NumTypeTexts english{
        "Number type", "Number type:", {"Ordinary", "Exact decimal", "Exact base-256"}, "OK", "Cancel",
        "The number type is one setting of Tallix Pro: the type chosen here is used by every program at once."};
    static const NumTypeTexts russianTexts{"Тип числа",
                                           "Тип числа:",
                                           {"Обычный", "Точный десятичный", "Точный 256-ричный"},
                                           "OK",
                                           "Отмена",
                                           "Тип числа — общая настройка Tallix Pro: выбранный здесь тип сразу "
                                           "действует во всех программах."};
    return russian ? russianTexts : english;
}

// Checks every text of the shown dialog against the reference, and which entry it opens on.
inline void ExpectNumTypeTexts(QDialog& d, bool russian, int shownMode) {
    const NumTypeTexts& t = ReferenceNumTypeTexts(russian);
    EXPECT_EQ(d.objectName(), "frmNumType");
    EXPECT_EQ(d.windowTitle().toStdString(), t.caption);
    auto* frame = d.findChild<QGroupBox*>("fraNumType");
    auto* list = d.findChild<QComboBox*>("cboNumType");
    ASSERT_TRUE(frame && list);
    EXPECT_EQ(frame->title().toStdString(), t.frame);
    ASSERT_EQ(list->count(), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(list->itemText(k).toStdString(), t.modes[k]) << "entry " << k;
    EXPECT_EQ(list->currentIndex(), shownMode);
    EXPECT_EQ(d.findChild<QPushButton*>("cmdOK")->text().toStdString(), t.ok);
    EXPECT_EQ(d.findChild<QPushButton*>("cmdCancel")->text().toStdString(), t.cancel);
    auto* note = d.findChild<QLabel*>("lblEveryProgram");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text().toStdString(), t.everyProgram);
    EXPECT_LE(note->heightForWidth(note->width()), note->height());  // the whole note shows
}

// A DialogScript step: checks the dialog, pictures it when given a name, picks the entry named
// `pick` (by its text, as a user does) and presses OK.
inline DialogScript::Step PickNumType(bool russian, int shownMode, int pick, std::string picture = {}) {
    return DialogScript::As<QDialog>([=](QDialog* d) {
        ExpectNumTypeTexts(*d, russian, shownMode);
        if (!picture.empty()) {
            if (!d->isVisible()) d->show();
            EXPECT_TRUE(SaveScreenshot(*d, picture + (russian ? "-ru" : "-en")));
        }
        auto* list = d->findChild<QComboBox*>("cboNumType");
        const int at = list ? list->findText(QString::fromUtf8(ReferenceNumTypeTexts(russian).modes[pick])) : -1;
        EXPECT_EQ(at, pick);
        if (list) list->setCurrentIndex(at);
        if (auto* ok = d->findChild<QPushButton*>("cmdOK")) QTest::mouseClick(ok, Qt::LeftButton);
        else d->reject();
    });
}

inline std::string StoredTypeNum(commonkit::Registries& settings) {
    return settings.GetSettingString(commonkit::HKEY_CURRENT_USER, "Software\\Tallix\\Pro", "TypeNum", "<none>");
}

}  // namespace tallix_test
