#pragma once
// A number entered in exponent form: the whole text "<value>E<exponent>" in the upper box, or its
// value and power of ten in the two lower boxes, kept in step both ways. OK writes the number out in
// plain digits (the point moved on the digit text, so nothing is lost) and puts it into the display;
// a text that is no number is refused with a message and the dialog stays open.
#include <QDialog>

class QLineEdit;
class QTimer;

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class PanelGlobals;

class frmMantice : public QDialog {
    Q_OBJECT
public:
    frmMantice(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language);

    void Form_Load();
    void txtMantice_Change();
    void tmrMain_Timer();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    PanelGlobals& panels_;
    commonkit::LanguageTable* language_;
    QLineEdit* txtMantice_ = nullptr;
    QLineEdit* txtValue_ = nullptr;
    QLineEdit* txtManticeExp_ = nullptr;
    QTimer* tmrMain_ = nullptr;
};

}  // namespace tallixp
