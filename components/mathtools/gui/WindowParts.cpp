/*
 * Small helpers for building windows and passing on their messages and results. The makers return
 * named, placed widgets that belong to the given parent, so the caller does not delete them.
 * SpreadButtons measures the buttons' current texts and therefore has to run after these are set,
 * and again when they change.
 */
#include "components/mathtools/gui/WindowParts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringTools.h"
#include "components/shared/gui/ButtonText.h"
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

void SpreadButtons(std::initializer_list<QPushButton*> row, int x, int width, int gap) {
    const int count = static_cast<int>(row.size());
    if (count == 0) return;
    const int room = width - (count - 1) * gap;
    int needed = 0;
    for (const QPushButton* b : row) needed += components::ButtonTextRoom(*b);
    // Room left over is shared equally: width 300 with gap 10 leaves 280 for three buttons, so
    // needs of 50, 60 and 80 each gain 30.
    const int spare = std::max(0, room - needed) / count;
    for (QPushButton* b : row) {
        const int need = components::ButtonTextRoom(*b);
        // When the texts need more than there is, widths shrink in proportion: needs of 100, 100
        // and 150 in a room of 280 become 80, 80 and 120.
        const int w = needed > room ? need * room / needed : need + spare;
        b->setGeometry(x, b->y(), w, b->height());
        x += w + gap;
    }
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
