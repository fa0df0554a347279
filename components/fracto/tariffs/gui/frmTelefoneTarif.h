#pragma once
// The call-tariff calculator ("/tt"): the begin and end of a call (date, hour, minute, second)
// priced under the current tariff and handed back to the calculator. Its menu opens the tariff
// editor; the tariffs are read from the store when the window loads.
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "components/fracto/tariffs/CallCost.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fracto {

struct Program;
struct TarifSession;
class UpDown;

class frmTelefoneTarif : public QMainWindow {
    Q_OBJECT
public:
    explicit frmTelefoneTarif(Program& program, QWidget* parent = nullptr);
    ~frmTelefoneTarif() override;

    void Form_Load();
    void chkUseToday_Click();
    void cmdCalc_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();
    void mnuEditTarif_Click();

    TarifSession& Session() { return *session_; }
    // Today's date and the week's rest days, which tests fix.
    std::function<CallDate()> Today;
    RestDays Rest;
    std::function<void()> EndProcess;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    struct TimeField {
        QLineEdit* text;
        UpDown* up;
        int limit;
        // The text last accepted, which a refused entry leaves in place.
        QString last = "00";
    };
    void SetCaptions();
    void WriteResult();
    // Any change of the call leaves no price to hand back until the next Calculate.
    void ClearPrice();
    std::string DateFieldName(const QLineEdit* date) const;
    void FieldText(TimeField& f);
    void FieldStep(TimeField& f);
    void Tell(long long text, const std::string& more = {});
    // The field's name as the window shows it: its frame and its caption.
    std::string FieldName(const TimeField& f) const;
    void TellNoNumber(const TimeField& f, const QString& text);

    Program& p_;
    std::unique_ptr<TarifSession> session_;
    bool TimeFieldGuard = false;
    CallDate beginUsed_{}, endUsed_{};
    QCheckBox* chkUseToday_;
    QGroupBox *fraBegin_, *fraEnds_, *fraResult_;
    QLineEdit *txtDateBegin_, *txtDateEnds_, *txtResult_;
    std::array<TimeField, 6> fields_;
    std::array<QLabel*, 8> labels_;
    QPushButton *cmdCalc_, *cmdOK_, *cmdCancel_, *cmdApply_;
    QMenu* mnuTarif_;
    QAction* mnuEditTarif_;
};

}  // namespace fracto
