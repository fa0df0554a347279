#include "tallixp/dialogs/gui/DialogTexts.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringList.h"
#include "platform/MessageSink.h"

namespace tallixp {

QLabel* MakeLabel(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return l;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(Px(x), Px(y), Px(w), Px(h));
    b->setAutoDefault(false);
    return b;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return f;
}

QLineEdit* MakeLineEdit(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(Px(x), Px(y), Px(w), Px(h));
    return e;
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
    if (section && static_cast<std::size_t>(index) <= section->Count()) {
        const std::string text = section->Item(index);
        if (!text.empty()) return QString::fromStdString(text);
    }
    return QString::fromUtf8(fallback);
}

QString ReplacePercent(QString text, const QString& value) { return text.replace(QChar('%'), value); }

}  // namespace tallixp
