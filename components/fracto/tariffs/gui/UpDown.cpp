/*
 * Steps a number with two buttons or with the Up and Down keys of a buddy field. Every step goes
 * through setValue, which clamps and signals. The range starts as 0 to 0, so the value stays 0
 * until setRange widens it.
 */
#include "components/fracto/tariffs/gui/UpDown.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace fracto {

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    up_ = new QToolButton(this);
    up_->setObjectName("up");
    up_->setArrowType(Qt::UpArrow);
    down_ = new QToolButton(this);
    down_->setObjectName("down");
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // A button held down keeps emitting clicked, so the value runs on until it meets the end
        // of the range.
        b->setAutoRepeat(true);
        box->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, [this] { setValue(value_ + 1); });
    connect(down_, &QToolButton::clicked, this, [this] { setValue(value_ - 1); });
}

// A step past the end clamps back to the same value and emits nothing: with a range of 0 to 23,
// stepping up from 23 is silent.
void UpDown::setValue(int v) {
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    emit valueChanged(v);
}

void UpDown::setBuddy(QLineEdit* field) {
    if (buddy_) buddy_->removeEventFilter(this);
    buddy_ = field;
    if (buddy_) buddy_->installEventFilter(this);
}

// Step keys are consumed here, so the field does not see them; other events pass on.
bool UpDown::eventFilter(QObject* watched, QEvent* e) {
    if (watched == buddy_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            setValue(value_ + (key == Qt::Key_Up ? 1 : -1));
            return true;
        }
    }
    // After the click has placed the cursor.
    if (watched == buddy_ && e->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, buddy_, [field = buddy_] { field->selectAll(); });
    return QWidget::eventFilter(watched, e);
}

// Needs min <= max, as std::clamp does. A value pulled into the new range changes without
// valueChanged.
void UpDown::setRange(int min, int max) {
    min_ = min;
    max_ = max;
    value_ = std::clamp(value_, min_, max_);
}

}  // namespace fracto
