#include "tallixp/dialogs/gui/DialogTexts.h"

#include <QLabel>
#include <QPushButton>

#include "commonkit/strings/StringList.h"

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

QString SectionText(const commonkit::StringList* section, int index, const char* fallback) {
    if (section && static_cast<std::size_t>(index) <= section->Count()) {
        const std::string text = section->Item(index);
        if (!text.empty()) return QString::fromStdString(text);
    }
    return QString::fromUtf8(fallback);
}

QString ReplacePercent(QString text, const QString& value) { return text.replace(QChar('%'), value); }

}  // namespace tallixp
