#pragma once
// The band dialog: one time band of a tariff (begin hour, end hour, price). It appends a band
// to the day kind it works on, or changes the selected band, in the tariff being edited.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fracto {

class UpDown;
struct TarifSession;

class frmNewTarif : public QDialog {
    Q_OBJECT
public:
    frmNewTarif(TarifSession& session, QWidget* owner);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // The rules of an hour box and of its up-down: 0 … last (23 for a begin, 24 for an end),
    // wrapping at both ends.
    void HourText(QLineEdit* box, UpDown* up, int last);
    void HourStep(QLineEdit* box, UpDown* up, int last);
    void FitTitle();

    TarifSession& s_;
    QGroupBox *fraTime_, *lblCena_;
    QLabel *lblBegin_, *lblEnds_, *lblHourBegin_, *lblHourEnds_;
    QLineEdit *txtHourBegin_, *txtHourEnds_, *txtCena_;
    UpDown *upHourBegin_, *upHourEnds_;
    QPushButton *cmdOK_, *cmdCancel_;
};

}  // namespace fracto
