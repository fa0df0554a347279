/*
 * Creates named child controls and fills them with texts from the language table. The Make
 * functions go through PlaceChild, and the object name given there is how SetOkCancelTexts later
 * finds its buttons, so it must run after they are made. Its captions come from SectionText, which
 * falls back to the built-in text when the table, the section or the entry is missing.
 */
#include "tallixp/dialogs/gui/DialogTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringList.h"
#include "platform/MessageSink.h"

namespace tallixp {

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return PlaceChild<QLabel>(parent, name, x, y, w, h);
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = PlaceChild<QPushButton>(parent, name, x, y, w, h);
    // Inside a QDialog push buttons are auto-default unless told otherwise, and Enter could then
    // click one the user never chose.
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return PlaceChild<QGroupBox>(parent, name, x, y, w, h);
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name, int x, int y, int w, int h) {
    return PlaceChild<QLineEdit>(parent, name, x, y, w, h);
}

void SetOkCancelTexts(QWidget& dialog, commonkit::LanguageTable* language) {
    const commonkit::StringList* b = language ? language->Buttons().get() : nullptr;
    if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))) ok->setText(SectionText(b, 1, "OK"));
    if (auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")))
        cancel->setText(SectionText(b, 2, "Отмена"));
}

void SetTextIfChanged(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

void ShowInvalidNumber(const commonkit::LanguageTable* language) {
    platform::ShowMessage(commonkit::TableMessageIn(language, "InvalidNumber", "Ошибка!",
                                                    "Введенный текст не является числом!", {},
                                                    platform::MessageButtons::OK, platform::MessageIcon::Critical));
}

QString SectionText(const commonkit::StringList* section, int index, const char* fallback) {
    // A negative index turns into a huge unsigned number and gets the fallback; 0 passes this
    // test, so callers must count from 1. An entry that is present but empty gets the fallback
    // too.
    if (section && static_cast<std::size_t>(index) <= section->Count()) {
        const std::string text = section->Item(index);
        if (!text.empty()) return QString::fromStdString(text);
    }
    return QString::fromUtf8(fallback);
}

// Works on its own copy of the text. A "%" inside the value is not replaced again: "% of %" with
// "5%" gives "5% of 5%".
QString ReplacePercent(QString text, const QString& value) { return text.replace(QChar('%'), value); }

}  // namespace tallixp
