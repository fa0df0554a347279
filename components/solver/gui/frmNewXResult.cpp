#include "components/solver/gui/frmNewXResult.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/solver/app/Program.h"
#include "components/solver/gui/WindowText.h"
#include "platform/Twips.h"

namespace solver {

frmNewXResult::frmNewXResult(Program& program, QWidget* owner) : QDialog(owner), p_(program) {
    setObjectName("frmNewXResult");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsToPixels(6015), platform::TwipsToPixels(3435));
    setWindowTitle(QString::fromUtf8("Новое уравнение"));

    fraXRes_ = Placed<QGroupBox>(this, "fraXRes", 120, 60, 5775, 855);
    fraXRes_->setTitle(QString::fromUtf8("Уравнение"));
    txtXRes_ = Placed<QLineEdit>(fraXRes_, "txtXRes", 120, 330, 4815, 345);
    Placed<QLabel>(fraXRes_, "lblEqualsZero", 5055, 360, 600, 285)->setText("= 0");

    auto row = [&](const char* label, const char* box, int top, const char* caption, QLabel*& l, QLineEdit*& t) {
        l = Placed<QLabel>(this, label, 240, top + 45, 3135, 285);
        l->setText(QString::fromUtf8(caption));
        t = Placed<QLineEdit>(this, box, 3480, top, 2415, 345);
    };
    row("lblBegin", "txtBegin", 1080, "Начальное значение:", lblBegin_, txtBegin_);
    row("lblEnd", "txtEnd", 1500, "Конечное значение:", lblEnd_, txtEnd_);
    row("lblStepSearch", "txtStepSearch", 1920, "Шаг поиска", lblStepSearch_, txtStepSearch_);
    row("lblStopPoint", "txtStopPoint", 2340, "Минимальный шаг", lblStopPoint_, txtStopPoint_);
    txtStepSearch_->setText("20");
    txtStepSearch_->setAlignment(Qt::AlignRight);
    txtStopPoint_->setText("0.001");

    cmdOK_ = Placed<QPushButton>(this, "cmdOK", 3240, 2880, 1275, 375);
    cmdOK_->setDefault(true);
    cmdCancel_ = Placed<QPushButton>(this, "cmdCancel", 4620, 2880, 1275, 375);
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewXResult::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNewXResult::cmdCancel_Click);
}

void frmNewXResult::Form_Load() {
    const commonkit::StringList& t = *p_.Language.Equations()->NewEquation();
    setWindowTitle(Text(t, 1, "Новое уравнение"));
    fraXRes_->setTitle(Text(t, 2, "Уравнение"));
    lblBegin_->setText(Text(t, 3, "Начальное значение:"));
    lblEnd_->setText(Text(t, 4, "Конечное значение:"));
    lblStepSearch_->setText(Text(t, 5, "Шаг поиска"));
    lblStopPoint_->setText(Text(t, 6, "Минимальный шаг"));
    const commonkit::StringList& buttons = *p_.Language.Buttons();
    cmdOK_->setText(Text(buttons, 1, "OK"));
    cmdCancel_->setText(Text(buttons, 2, "Отмена"));
    if (!p_.EditMode) return;
    if (const auto e = p_.Document->Item(p_.EquationIndex)) {
        txtXRes_->setText(Q(e->TextFormula()));
        txtBegin_->setText(Q(e->Begin()));
        txtEnd_->setText(Q(e->Ends()));
        txtStepSearch_->setText(Q(e->StepSearch()));
        txtStopPoint_->setText(Q(e->IStep()));
    }
}

void frmNewXResult::cmdOK_Click() {
    std::shared_ptr<XResultSettings> e;
    if (p_.EditMode) {
        e = p_.Document->Item(p_.EquationIndex);
    } else {
        e = std::make_shared<XResultSettings>();
    }
    if (e) {
        e->TextFormula(S(txtXRes_->text()));
        e->Begin(S(txtBegin_->text()));
        e->Ends(S(txtEnd_->text()));
        e->StepSearch(S(txtStepSearch_->text()));
        e->IStep(S(txtStopPoint_->text()));
        if (!p_.EditMode) {
            p_.Document->Add(e);
            p_.EquationAdded = true;
        }
    }
    accept();
}

void frmNewXResult::cmdCancel_Click() {
    p_.EquationAdded = false;
    reject();
}

}  // namespace solver
