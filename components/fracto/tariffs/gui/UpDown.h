#pragma once
// A pair of arrow buttons that step a whole number within a range, as the spin control beside
// a time field.
#include <QWidget>

class QLineEdit;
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
    // The field the arrows step: its Up and Down keys step like the arrows, and a click into it
    // selects its digits, so what is typed replaces them.
    void setBuddy(QLineEdit* field);

signals:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int value_ = 0, min_ = 0, max_ = 0;
    QToolButton *up_, *down_;
    QLineEdit* buddy_ = nullptr;
};

}  // namespace fracto
