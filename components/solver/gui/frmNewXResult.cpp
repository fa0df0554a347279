/*
 * Lets the user type one equation, or change the selected one, and stores it in the program's
 * document. The constructor lays out the controls with design captions; Form_Load must follow it
 * to put in the chosen language and, in edit mode, the equation's present texts. OK checks the
 * four number fields before it writes anything, so a refused entry leaves the document as it was.
 * The caller sets EditMode beforehand and learns the outcome from EquationAdded or the dialog's
 * result.
 */
#include "components/solver/gui/frmNewXResult.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "commonkit/lang/UserMessages.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/PlacedControl.h"
#include "components/solver/app/Program.h"
#include "components/solver/gui/WindowText.h"
#include "platform/MessageSink.h"

namespace solver {

frmNewXResult::frmNewXResult(Program& program, QWidget* owner) : QDialog(owner), p_(program) {
    components::FixedWindow(*this, "frmNewXResult", 6015, 3435);
    setWindowTitle(QString::fromUtf8("Новое уравнение"));

    fraXRes_ = Placed<QGroupBox>(this, "fraXRes", 120, 60, 5775, 855);
    fraXRes_->setTitle(QString::fromUtf8("Уравнение"));
    txtXRes_ = FormulaBox(fraXRes_);
    LabelledBox(this, "lblBegin", "txtBegin", 1080, 3480, 2415, "Начальное значение:", lblBegin_, txtBegin_);
    LabelledBox(this, "lblEnd", "txtEnd", 1500, 3480, 2415, "Конечное значение:", lblEnd_, txtEnd_);
    LabelledBox(this, "lblStepSearch", "txtStepSearch", 1920, 3480, 2415, "Шаг поиска", lblStepSearch_, txtStepSearch_);
    LabelledBox(this, "lblStopPoint", "txtStopPoint", 2340, 3480, 2415, "Допуск |f(x)|", lblStopPoint_, txtStopPoint_);
    // Starting values for a new equation; in edit mode Form_Load overwrites them with the stored
    // texts.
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
    lblStopPoint_->setText(Text(t, 6, "Допуск |f(x)|"));
    const commonkit::StringList& buttons = *p_.Language.Buttons();
    cmdOK_->setText(Text(buttons, 1, "OK"));
    cmdCancel_->setText(Text(buttons, 2, "Отмена"));
    // A new equation keeps the constructor's defaults, so loading ends here.
    if (!p_.EditMode) return;
    // With no equation at the index, the fields stay as the constructor left them.
    if (const auto e = p_.Document->Item(p_.EquationIndex)) {
        txtXRes_->setText(toQt(e->TextFormula()));
        txtBegin_->setText(toQt(e->Begin()));
        txtEnd_->setText(toQt(e->Ends()));
        txtStepSearch_->setText(toQt(e->StepSearch()));
        txtStopPoint_->setText(toQt(e->IStep()));
    }
}

void frmNewXResult::cmdOK_Click() {
    // A bound, the step or the tolerance that is no number read whole is refused by its field's
    // name, and the dialog stays with that field to mend ("abc" was a step of 0, "1a" a bound of 1).
    for (auto [box, label] : {std::pair{txtBegin_, lblBegin_}, std::pair{txtEnd_, lblEnd_},
                              std::pair{txtStepSearch_, lblStepSearch_}, std::pair{txtStopPoint_, lblStopPoint_}}) {
        // RULED: an empty field is refused by its name too; it left an equation whose search
        // ended without a word, which read as "no root".
        const std::string typed = fromQt(box->text());
        // Text of nothing but spaces counts as empty, so "   " gets the empty-field message and
        // not the one about a bad number.
        const bool empty = typed.find_first_not_of(' ') == std::string::npos;
        if (!empty && components::IsNumberField(typed)) continue;
        const std::string name = components::FieldName(fromQt(label->text()));
        const std::string text = empty ? EmptyFieldText(p_, name)
                                       : commonkit::FillIn(fromQt(Text(*p_.Language.Equations()->Common(), 25,
                                                                       "The field \"%1\" holds no number. Type a "
                                                                       "number, such as -1.5 or 1E-3.")),
                                                           {name});
        platform::ShowMessage(text, fromQt(windowTitle()), platform::MessageButtons::OK, platform::MessageIcon::Warning);
        // Focus and selection let the next keystroke replace the refused text. Returning at the
        // first bad field means one message per click, in the order start, end, step, tolerance.
        box->setFocus();
        box->selectAll();
        return;
    }
    std::shared_ptr<XResultSettings> e;
    if (p_.EditMode) {
        // The edit writes through this shared pointer into the equation itself, so the document
        // needs no second Add and the equation's place in the list stays the same.
        e = p_.Document->Item(p_.EquationIndex);
    } else {
        e = std::make_shared<XResultSettings>();
    }
    if (e) {
        e->TextFormula(fromQt(txtXRes_->text()));
        e->Begin(fromQt(txtBegin_->text()));
        e->Ends(fromQt(txtEnd_->text()));
        e->StepSearch(fromQt(txtStepSearch_->text()));
        e->IStep(fromQt(txtStopPoint_->text()));
        // The new equation is filled before it is added, and EquationAdded is raised last; the
        // main window then reads the document's last item to show its line.
        if (!p_.EditMode) {
            p_.Document->Add(e);
            p_.EquationAdded = true;
        }
    }
    accept();
}

void frmNewXResult::cmdCancel_Click() {
    // Closing by the title bar does not pass through here, so the caller also clears this flag
    // before it runs the dialog.
    p_.EquationAdded = false;
    reject();
}

}  // namespace solver
