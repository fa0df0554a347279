/*
 * Finds the roots of a polynomial in two presses of one button. Form_Load hides the result frame
 * and sets the captions; cmdNext_Click advances step_ and GoToLevel acts on the new value. Step 1
 * computes the roots and covers the inputs with their count, and step 2 packs inputs and roots
 * into PolynomResult for the main window, which adds it to the document. A failed step 1 sets
 * step_ back to 0, so the next press computes again.
 */
#include "components/solver/gui/frmPolynom.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/shared/gui/PlacedControl.h"
#include "components/solver/app/Program.h"
#include "components/solver/gui/WindowText.h"
#include "components/solver/app/DoubleText.h"
#include "components/solver/polynom/PolynomRoots.h"
#include "platform/MessageSink.h"

namespace solver {

namespace {

// Items of the wizard's language list.
enum Item : long long { kFrame = 2, kBegin = 3, kEnd = 4, kExact = 7, kResult = 8, kCaption = 9, kNext = 10,
                        // The values are positions in the NewEquation list, which frmNewXResult
                        // reads as well; 2, 3 and 4 are captions shared by both dialogs, so
                        // renumbering here would show the wrong texts.
                        kNotPolynomial = 11 };

}  // namespace

frmPolynom::frmPolynom(Program& program, QWidget* owner) : QDialog(owner), p_(program) {
    components::FixedWindow(*this, "frmPolynom", 6015, 3015);
    setWindowTitle(QString::fromUtf8("Уравнение многочлена"));

    fraXRes_ = Placed<QGroupBox>(this, "fraXRes", 120, 60, 5775, 2235);
    fraXRes_->setTitle(QString::fromUtf8("Уравнение"));
    txtXRes_ = FormulaBox(fraXRes_);
    LabelledBox(fraXRes_, "lblBegin", "txtBegin", 840, 3360, 2295, "Начальное значение:", lblBegin_, txtBegin_);
    LabelledBox(fraXRes_, "lblEnd", "txtEnd", 1260, 3360, 2295, "Конечное значение:", lblEnd_, txtEnd_);
    LabelledBox(fraXRes_, "lblExact", "txtExact", 1680, 3360, 2295, "Шагов деления:", lblExact_, txtExact_);
    txtExact_->setText("20");

    // Laid over the inputs, which it hides once the roots are found.
    fraResult_ = Placed<QGroupBox>(this, "fraResult", 120, 60, 5775, 2235);
    // A group box does not paint its background by default, so the input fields beneath would show
    // through the result frame.
    fraResult_->setAutoFillBackground(true);
    lblResult_ = Placed<QLabel>(fraResult_, "lblResult", 240, 840, 5295, 345);
    lblResult_->setAlignment(Qt::AlignCenter);
    // The %n stands for the number of roots and is filled in by GoToLevel; a translated caption
    // needs the same mark.
    resultCaption_ = QString::fromUtf8("Найдено корней: %n");

    cmdNext_ = Placed<QPushButton>(this, "cmdNext", 3240, 2460, 1275, 375);
    cmdNext_->setDefault(true);
    cmdNext_->setText(QString::fromUtf8("Далее >"));
    cmdCancel_ = Placed<QPushButton>(this, "cmdCancel", 4620, 2460, 1275, 375);
    connect(cmdNext_, &QPushButton::clicked, this, &frmPolynom::cmdNext_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPolynom::cmdCancel_Click);
}

void frmPolynom::Form_Load() {
    // Has to run before the dialog is shown: the result frame lies over the inputs and would cover
    // them from the start.
    fraResult_->hide();
    const commonkit::StringList& t = *p_.Language.Equations()->NewEquation();
    setWindowTitle(Text(t, kCaption, "Уравнение многочлена"));
    resultCaption_ = Text(t, kResult, "Найдено корней: %n");
    fraXRes_->setTitle(Text(t, kFrame, "Уравнение"));
    fraResult_->setTitle(Text(t, kFrame, "Уравнение"));
    lblBegin_->setText(Text(t, kBegin, "Начальное значение:"));
    lblEnd_->setText(Text(t, kEnd, "Конечное значение:"));
    lblExact_->setText(Text(t, kExact, "Шагов деления:"));
    cmdNext_->setText(Text(t, kNext, "Далее >"));
    cmdCancel_->setText(Text(*p_.Language.Buttons(), 2, "Отмена"));
}

void frmPolynom::cmdNext_Click() {
    ++step_;
    GoToLevel();
}

void frmPolynom::GoToLevel() {
    if (step_ == 1) {
        // Works on the texts as typed; the formula and bounds go to PolynomRoots unparsed, and
        // just the number of halvings is converted first.
        const PolynomRootsResult r = PolynomRoots(fromQt(txtXRes_->text()), fromQt(txtBegin_->text()), fromQt(txtEnd_->text()),
                                                  HalvingsOf(fromQt(txtExact_->text())), p_.NumberMode, *p_.Engine);
        if (r.status == PolynomStatus::NotPolynomial || r.status == PolynomStatus::Constant) {
            const commonkit::StringList& t = *p_.Language.Equations()->NewEquation();
            platform::ShowMessage(TextOr(t, kNotPolynomial, "Формула должна быть многочленом от x без скобок."),
                                  TextOr(t, kCaption, "Уравнение многочлена"), platform::MessageButtons::OK,
                                  platform::MessageIcon::Warning);
        }
        // Every status but Solved returns to the input step with the typed texts kept. The message
        // above appears for NotPolynomial and Constant; other failures go back without one from
        // this method.
        if (r.status != PolynomStatus::Solved) {
            step_ = 0;
            return;
        }
        roots_.clear();
        // The roots are kept in the form ZeroBeforePoint gives them, so Roots() and the equation
        // built in step 2 carry the same texts.
        for (const std::string& root : r.roots) roots_.push_back(ZeroBeforePoint(root));
        fraResult_->show();
        // QString::replace changes its object in place, so it works on a copy and resultCaption_
        // keeps its %n. Three roots turn the design caption into "Найдено корней: 3".
        lblResult_->setText(QString(resultCaption_).replace("%n", QString::number(roots_.size())));
        return;
    }
    if (step_ == 2) {
        p_.PolynomAccepted = true;
        // A fresh object is built here and not added to the document; AddPolynomEquation does that
        // once it sees PolynomAccepted. The input fields still hold the texts the roots were
        // computed from, since the result frame has covered them since step 1.
        p_.PolynomResult = std::make_shared<XResultSettings>();
        for (const std::string& root : roots_) p_.PolynomResult->Add(std::make_shared<ResultList>(root));
        p_.PolynomResult->TextFormula(fromQt(txtXRes_->text()));
        p_.PolynomResult->Begin(fromQt(txtBegin_->text()));
        p_.PolynomResult->Ends(fromQt(txtEnd_->text()));
        p_.PolynomResult->Exact(HalvingsOf(fromQt(txtExact_->text())));
        accept();
    }
}

void frmPolynom::cmdCancel_Click() {
    // Also covers a cancel after step 1, when roots are already found: without the flag the main
    // window drops them.
    p_.PolynomAccepted = false;
    reject();
}

}  // namespace solver
