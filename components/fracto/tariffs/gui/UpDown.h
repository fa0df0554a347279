#pragma once
// A pair of arrow buttons that step a whole number within a range, as the spin control beside
// a time field.
#include <QWidget>

class QToolButton;

namespace fracto {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);

    int value() const { return value_; }
    // Kept within the range; valueChanged when it changes.
    void setValue(int v);
    void setRange(int min, int max);

signals:
    void valueChanged(int value);

private:
    int value_ = 0, min_ = 0, max_ = 0;
    QToolButton *up_, *down_;
};

}  // namespace fracto
