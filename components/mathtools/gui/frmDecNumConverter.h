#pragma once
// The number-base converter window: a decimal number into hexadecimal or binary digits, or
// back, with the result handed to the calculator.
#include <QWidget>
#include <functional>

#include "components/mathtools/convert/NumberConverter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace imagectl {
class XPFrame;
}

namespace mathtools {

struct Program;

class frmDecNumConverter : public QWidget {
    Q_OBJECT
public:
    explicit frmDecNumConverter(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void cmdConvert_Click();
    // Hands the decimal value of the result shown to the calculator; false, told, when there is
    // no result to hand.
    bool cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Ends the program; tests record it instead.
    std::function<void()> EndProgram;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Refused();

    Program& p_;
    imagectl::XPFrame* fraNumSystem_;
    QComboBox* cboNumSystem_;
    QCheckBox* chkConvertTo_;
    QPushButton* cmdConvert_;
    QGroupBox *fraNumTo_, *fraNumFrom_;
    QLineEdit *txtNumTo_, *txtNumFrom_;
    QPushButton *cmdOK_, *cmdCancel_, *cmdApply_;
    Conversion converted_;
};

}  // namespace mathtools
