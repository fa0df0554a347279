#include "components/mathtools/gui/WindowParts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringTools.h"
#include "platform/Conversions.h"
#include "platform/RuntimeError.h"

namespace mathtools {

QGroupBox* MakeFrame(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(name);
    f->setGeometry(x, y, w, h);
    return f;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const char* text, int x, int y, int w) {
    auto* box = new QLineEdit(QString::fromUtf8(text), parent);
    box->setObjectName(name);
    box->setGeometry(x, y, w, 24);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, h);
    return b;
}

double BoxNumber(const QLineEdit* box) { return platform::Val(box->text().toStdString()); }

void ShowTableMessage(const char* key, const char* title, const char* text, platform::MessageIcon icon,
                      std::initializer_list<std::string_view> args) {
    platform::ShowMessage(commonkit::TableMessage(key, title, text, args, platform::MessageButtons::OK, icon));
}

void HandBack(const QString& text, const char* kind) {
    try {
        commonkit::StringTools().RefreshResult(text.toStdString(), kind);
    } catch (const platform::RuntimeError&) {
        ShowTableMessage("mathtools_handback", "Tallix Pro", "Не удалось передать результат калькулятору.");
    }
}

}  // namespace mathtools
