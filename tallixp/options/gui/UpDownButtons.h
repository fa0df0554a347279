#pragma once
// The up-down spinner beside a number box: two small arrow buttons that step an UpDownModel.
#include <QWidget>

#include "tallixp/options/OptionRules.h"

class QToolButton;

namespace tallixp {

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(UpDownModel& model, QWidget* parent = nullptr);
    UpDownModel& Model() { return model_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

private:
    UpDownModel& model_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace tallixp
