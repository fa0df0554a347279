#pragma once
// The fractal window: the map, its constants, exponents, scale, offsets and limits, and the
// picture drawn column by column; the window stays live between columns, and End stops the
// drawing after the point in hand.
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace mathtools {

struct Program;
class FractalPicture;
struct FractalSettings;

class frmFractals : public QWidget {
    Q_OBJECT
public:
    explicit frmFractals(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void cmdBegin_Click();
    void cmdEnd_Click();
    void cmdClear_Click();
    bool Drawing() const { return drawing_; }
    FractalPicture* Picture() const { return pcbFractal_; }

    // The boxes read as a drawing's settings; false (and a message) when they cannot be drawn.
    bool ReadSettings(FractalSettings& settings) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Program& p_;
    QComboBox* cboTypeFractal_;
    QGroupBox *fraType_, *fraN_, *fraC_, *fraA_, *fraB_, *fraD_, *fraExact_, *fraOffset_, *fraLimits_;
    QLineEdit *txtNCount_, *txtNCountA_, *txtNCountB_, *txtNCountD_;
    QLineEdit *txtConstD_, *txtConstI_, *txtConstReA_, *txtConstImA_, *txtConstReB_, *txtConstImB_, *txtConstReD_,
        *txtConstImD_;
    QLineEdit *txtExact_, *txtX_, *txtY_, *txtX_m_, *txtY_m_;
    FractalPicture* pcbFractal_;
    QPushButton *cmdBegin_, *cmdEnd_, *cmdClear_;
    bool stop_ = false;
    bool drawing_ = false;
    bool closed_ = false;
};

}  // namespace mathtools
