#include "tallixp/options/gui/UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace tallixp {

UpDownButtons::UpDownButtons(UpDownModel& model, QWidget* parent)
    : QWidget(parent), model_(model), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setAutoRepeat(true);
        b->setFixedSize(16, 11);
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
    }
    up_->setObjectName(QStringLiteral("Up"));
    down_->setObjectName(QStringLiteral("Down"));
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    connect(up_, &QToolButton::clicked, this, [this] { model_.StepUp(); });
    connect(down_, &QToolButton::clicked, this, [this] { model_.StepDown(); });
    setFixedSize(16, 22);
}

}  // namespace tallixp
