/*
 * Runs a dialog in which linear, quadratic and exponential equations share one window, solves the
 * typed coefficients and adds the equation to the document. The constructor makes the controls for
 * all three kinds, and Form_Load must follow it to set the language texts and pick the kind. A
 * solve takes the text of the boxes through SolveForm to ShowRoots, which keeps the roots and
 * switches OK. OK reads the boxes again and joins them with the kept roots, so typing in a box has
 * to clear those roots first.
 */
#include "components/solver/gui/frmXresults.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "components/shared/gui/PlacedControl.h"
#include "components/solver/app/Program.h"
#include "components/solver/gui/WindowText.h"
#include "platform/MessageSink.h"

namespace solver {

namespace {

// Items of the dialog's language list.
enum Item : long long { kCaption = 1, kLineX = 2, kQuadro = 3, kExpX = 4, kSolve = 5, kNoRoots = 6, kTitle = 7,
                        // Values are 1-based positions in the CurrentEquation list of the language
                        // file and must stay in step with its numbering.
                        kZeroA = 8, kBaseOne = 9, kNotPositive = 10, kNotANumber = 11, kModeNotSolved = 12,
                        kNotFinite = 13 };

// Top and size are the same for each box, so a row is laid out by left edges alone: a box at 120
// ends at 120 + 1095 = 1215, where its sign begins.
QLineEdit* Box(QWidget* parent, const char* name, int left) {
    auto* box = Placed<QLineEdit>(parent, name, left, 420, 1095, 345);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* Glyph(QWidget* parent, const char* text, int left, int width = 600, int top = 450) {
    auto* l = Placed<QLabel>(parent, "", left, top, width, 285);
    l->setText(QString::fromUtf8(text));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A page laid over the quadratic controls, in the dialog's own colour.
QFrame* Page(QWidget* parent, const char* name) {
    // The page is 900 high and the root fields start at 1020, so the roots and buttons stay in
    // view. Without the filled background the controls beneath would show through.
    auto* f = Placed<QFrame>(parent, name, 0, 0, 6255, 900);
    f->setAutoFillBackground(true);
    return f;
}

}  // namespace

frmXresults::frmXresults(Program& program, QWidget* owner) : QDialog(owner), p_(program) {
    components::FixedWindow(*this, "frmXresults", 6255, 2340);
    setWindowTitle(QString::fromUtf8("Решение уравнения"));

    lblQuadro_ = Placed<QLabel>(this, "lblQuadro", 120, 60, 6015, 285);
    lblQuadro_->setText(QString::fromUtf8("Квадратное уравнение"));
    txtQuadroA_ = Box(this, "txtQuadroA", 120);
    Glyph(this, "X² +", 1215, 705);
    txtQuadroB_ = Box(this, "txtQuadroB", 1920);
    Glyph(this, "X +", 3015, 600);
    txtQuadroC_ = Box(this, "txtQuadroC", 3615);
    Glyph(this, "= 0", 4710, 600);

    // The pages are made after the quadratic controls because Qt stacks later siblings on top.
    // Their boxes and labels are children of the page, so hiding it hides them too.
    fraLineX_ = Page(this, "fraLineX");
    lblLineX_ = Placed<QLabel>(fraLineX_, "lblLineX", 120, 60, 6015, 285);
    lblLineX_->setText(QString::fromUtf8("Линейное уравнение"));
    txtLineA_ = Box(fraLineX_, "txtLineA", 120);
    Glyph(fraLineX_, "X +", 1215, 600);
    txtLineB_ = Box(fraLineX_, "txtLineB", 1815);
    Glyph(fraLineX_, "= 0", 2910, 600);

    fraExpX_ = Page(this, "fraExpX");
    lblExpX_ = Placed<QLabel>(fraExpX_, "lblExpX", 120, 60, 6015, 285);
    lblExpX_->setText(QString::fromUtf8("Показательное уравнение"));
    txtExpXA_ = Box(fraExpX_, "txtExpXA", 120);
    // The X stands at top 300, against 450 for the other signs, so that it reads as the exponent
    // in A^X = B.
    Glyph(fraExpX_, "X", 1215, 300, 300);
    Glyph(fraExpX_, "=", 1515, 400);
    txtExpXB_ = Box(fraExpX_, "txtExpXB", 1915);

    // The roots in read-only fields that scroll: a long exact root is there whole, to read and to
    // copy, not cut at the edge.
    lblX1_ = Placed<QLineEdit>(this, "lblX1", 120, 1020, 2955, 345);
    lblX2_ = Placed<QLineEdit>(this, "lblX2", 3180, 1020, 2955, 345);
    for (QLineEdit* l : {lblX1_, lblX2_}) l->setReadOnly(true);
    lblX1_->setText("X1");
    lblX2_->setText("X2");

    cmdCalc_ = Placed<QPushButton>(this, "cmdCalc", 120, 1680, 1455, 375);
    cmdOK_ = Placed<QPushButton>(this, "cmdOK", 3420, 1680, 1275, 375);
    cmdOK_->setDefault(true);
    cmdCancel_ = Placed<QPushButton>(this, "cmdCancel", 4860, 1680, 1275, 375);
    // Roots belong to the coefficients they were solved from: an edit takes them away.
    for (QLineEdit* box : {txtLineA_, txtLineB_, txtQuadroA_, txtQuadroB_, txtQuadroC_, txtExpXA_, txtExpXB_})
        connect(box, &QLineEdit::textEdited, this, [this] { ShowRoots({}, {}, true); });
    connect(cmdCalc_, &QPushButton::clicked, this, &frmXresults::cmdCalc_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmXresults::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmXresults::cmdCancel_Click);
}

// Takes ClosedFormKind from the program once, so the kind must be set before this call; a later
// change has no effect until the next one.
void frmXresults::Form_Load() {
    const commonkit::StringList& t = *p_.Language.Equations()->CurrentEquation();
    setWindowTitle(Text(t, kCaption, "Решение уравнения"));
    lblLineX_->setText(Text(t, kLineX, "Линейное уравнение"));
    lblQuadro_->setText(Text(t, kQuadro, "Квадратное уравнение"));
    lblExpX_->setText(Text(t, kExpX, "Показательное уравнение"));
    cmdCalc_->setText(Text(t, kSolve, "Решить"));
    const commonkit::StringList& buttons = *p_.Language.Buttons();
    cmdOK_->setText(Text(buttons, 1, "OK"));
    cmdCancel_->setText(Text(buttons, 2, "Отмена"));
    kind_ = FormKindOf(p_.ClosedFormKind);
    // The quadratic kind has no page: with both pages hidden, the controls lying directly on the
    // dialog come into view.
    fraLineX_->setVisible(kind_ == FormKind::Linear);
    fraExpX_->setVisible(kind_ == FormKind::Exponential);
}

// Hands the coefficients over as typed, without parsing them. Kinds with two coefficients leave
// the third empty.
FormInputs frmXresults::Inputs() const {
    switch (kind_) {
        case FormKind::Linear: return {fromQt(txtLineA_->text()), fromQt(txtLineB_->text()), {}};
        case FormKind::Quadratic: return {fromQt(txtQuadroA_->text()), fromQt(txtQuadroB_->text()), fromQt(txtQuadroC_->text())};
        case FormKind::Exponential: return {fromQt(txtExpXA_->text()), fromQt(txtExpXB_->text()), {}};
    }
    return {};
}

// The first %c in the text gives way to field: "Коэффициент %c" with field B becomes "Коэффициент
// B". This happens after the language text is chosen, so a translation may place the mark anywhere
// or leave it out.
void frmXresults::Tell(long long textItem, const char* design, const std::string& field) {
    const commonkit::StringList& t = *p_.Language.Equations()->CurrentEquation();
    std::string text = TextOr(t, textItem, design);
    if (const std::size_t at = text.find("%c"); at != std::string::npos) text.replace(at, 2, field);
    // An equation without a real root is an answer; every other message refuses what was typed.
    const platform::MessageIcon icon =
        textItem == kNoRoots ? platform::MessageIcon::Information : platform::MessageIcon::Warning;
    platform::ShowMessage(text, TextOr(t, kTitle, "Решение уравнения"), platform::MessageButtons::OK, icon);
}

// Keeps the roots as they were solved and formats only what the fields show, so the equation OK
// builds does not depend on the display. Empty roots with canAdd false also turn OK off.
void frmXresults::ShowRoots(const std::string& x1, const std::string& x2, bool canAdd) {
    x1_ = x1;
    x2_ = x2;
    // A complex pair comes shown already ("-1 + 2i").
    const auto shownRoot = [this](const std::string& x) {
        return x.find('i') != std::string::npos ? x : ShownRoot(x, p_.NumberMode);
    };
    lblX1_->setText(x1.empty() ? QString("X1") : toQt(shownRoot(x1)));
    lblX2_->setText(x2.empty() ? QString("X2") : toQt(shownRoot(x2)));
    // A root wider than its field shows its sign and first digits.
    lblX1_->setCursorPosition(0);
    lblX2_->setCursorPosition(0);
    cmdOK_->setEnabled(canAdd);
}

void frmXresults::cmdCalc_Click() {
    const FormSolution s = SolveForm(kind_, p_.NumberMode, Inputs(), *p_.Engine);
    // A solve that gives no root leaves none shown, and nothing for OK to store.
    ShowRoots(s.X1, s.X2, s.outcome == FormOutcome::Solved);
    // Solved needs no message, and EngineFailed gives none here; ShowRoots has already turned OK
    // off for each outcome but Solved.
    switch (s.outcome) {
        case FormOutcome::Solved: break;
        case FormOutcome::ComplexPair:
            // Here field carries the complex pair itself, which Tell puts in place of %c.
            Tell(kNoRoots, "У этого уравнения нет действительных корней; его корни — комплексная пара %c.", s.field);
            break;
        case FormOutcome::NotANumber: Tell(kNotANumber, "Коэффициент %c не является числом.", s.field); break;
        case FormOutcome::ModeNotSolved:
            Tell(kModeNotSolved, "Уравнения заданного вида решаются только в обычном и точном десятичном типах числа.");
            break;
        case FormOutcome::ZeroA: Tell(kZeroA, "Коэффициент A не может быть равен 0."); break;
        case FormOutcome::BaseOne: Tell(kBaseOne, "Основание не может быть равно 1."); break;
        case FormOutcome::NotPositive: Tell(kNotPositive, "Основание и значение должны быть больше 0."); break;
        case FormOutcome::NotFinite:
            Tell(kNotFinite, "Корень выходит за пределы обычного типа числа.");
            break;
        case FormOutcome::EngineFailed: break;
    }
}

void frmXresults::cmdOK_Click() {
    // The state is tested because this method can also be called directly, without a click on the
    // button.
    if (!cmdOK_->isEnabled()) return;
    const auto e = FormEquation(kind_, Inputs(), x1_, x2_);
    // The document gets the equation before Added is called, so the handler runs with the document
    // already extended; closing comes last.
    p_.Document->Add(e);
    if (Added) Added(*e);
    accept();
}

void frmXresults::cmdCancel_Click() {
    // The engine is sent STOP before the dialog closes; nothing is added to the document on this
    // path.
    p_.Engine->Active("STOP");
    reject();
}

}  // namespace solver
