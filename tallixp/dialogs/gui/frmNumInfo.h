#pragma once
// The number of the display as editable text, with its character counts and its mantissa form as
// they were at opening. OK puts the edited text back into the display when it is a number; any
// other text is refused with a message and the dialog stays open.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class PanelGlobals;
struct FontDescription;

class frmNumInfo : public QDialog {
    Q_OBJECT
public:
    frmNumInfo(QWidget* owner, PanelGlobals& panels, const FontDescription& numberFont,
               commonkit::LanguageTable* language);

    void Form_Load();
    void txtNumber_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    PanelGlobals& panels_;
    const FontDescription& font_;
    commonkit::LanguageTable* language_;
    QPlainTextEdit* txtNumber_ = nullptr;
    QLabel* lblNumCount_ = nullptr;
    QLabel* lblNumNoDeg_ = nullptr;
    QLabel* lblNumDeg_ = nullptr;
    QLabel* lblMantice_ = nullptr;
    QLineEdit* txtMantice_ = nullptr;
};

}  // namespace tallixp
