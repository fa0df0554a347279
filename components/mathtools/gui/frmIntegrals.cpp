/*
 * Computes single and double definite integrals by stepping through the limits, one tab for each
 * kind, and hands the result text to the calculator. Each Calculate button first checks the
 * formula, the limits and the steps, then packs the boxes into IntegralRange values and runs
 * DefiniteIntegral with hooks for progress, events and stopping. Events are processed while the
 * sum runs, so calculating_ blocks a second start and any hand-back, and closing_ tells the sum to
 * stop. Show turns the status that comes back into a result or a message. Form_Load must have set
 * the texts beforehand, because the checks quote frame titles and labels in their messages.
 */
#include "components/mathtools/gui/frmIntegrals.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "commonkit/lang/UserMessages.h"

#include "components/mathtools/app/Program.h"
#include "components/mathtools/gui/WindowParts.h"
#include "components/mathtools/integral/DefiniteIntegral.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "platform/EventLoop.h"

namespace mathtools {

namespace {

constexpr int kPageW = 440;
// Leaves 10 on each side of the page, as the frames start at x = 10.
constexpr int kFrameW = kPageW - 20;

QLabel* Label(QWidget* parent, const char* name, int x, int y, int w) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 24);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A limits frame: "from" label and box, "to" label and box.
QGroupBox* Limits(QWidget* page, const char* name, int y, QLabel*& lblBegin, const char* beginName,
                  QLineEdit*& begin, const char* beginBox, QLabel*& lblEnd, const char* endName, QLineEdit*& end,
                  const char* endBox, const char* from, const char* to) {
    // The frame is split into halves of (420 - 16) / 2 = 202. The first box runs from 70 to 202,
    // the second label starts at 210, and the second box runs from 272 to 404. The labels and
    // boxes are returned through the reference parameters.
    QGroupBox* f = MakeFrame(page, name, 10, y, kFrameW, 54);
    const int w = (kFrameW - 16) / 2;
    lblBegin = Label(f, beginName, 8, 22, 56);
    begin = MakeBox(f, beginBox, from, 70, 22, w - 70);
    lblEnd = Label(f, endName, 8 + w, 22, 56);
    end = MakeBox(f, endBox, to, 70 + w, 22, w - 70);
    return f;
}

}  // namespace

frmIntegrals::frmIntegrals(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    setObjectName("frmIntegrals");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    sstMain_ = new QTabWidget(this);
    sstMain_->setObjectName("sstMain");
    sstMain_->setGeometry(8, 8, kPageW, 330);

    // Made without a parent; addTab further down gives the page to sstMain_, which then owns it.
    auto* one = new QWidget;
    one->setObjectName("pageOne");
    fraFormulaOne_ = MakeFrame(one, "fraFormulaOne", 10, 8, kFrameW, 54);
    txtFormulaOne_ = MakeBox(fraFormulaOne_, "txtFormulaOne", "x^2", 8, 22, kFrameW - 16);
    fraVarOne_ = MakeFrame(one, "fraVarOne", 10, 66, kFrameW, 54);
    txtVarOne_ = MakeBox(fraVarOne_, "txtVarOne", "x", 8, 22, 120);
    // Index 0 of lblBegin_ and lblEnd_ belongs to the single integral, 1 and 2 to the two
    // variables of the double one. CheckLimits is called with the same numbers to find the label
    // for its message.
    fraLimitsOne_ = Limits(one, "fraLimitsOne", 124, lblBegin_[0], "lblBeginOne", txtBeginLimitOne_,
                           "txtBeginLimitOne", lblEnd_[0], "lblEndOne", txtEndsLimitOne_, "txtEndsLimitOne", "0", "1");
    fraStepOne_ = MakeFrame(one, "fraStepOne", 10, 182, kFrameW, 54);
    txtStepOne_ = MakeBox(fraStepOne_, "txtStepOne", "0.001", 8, 22, 120);
    cmdCalculateOne_ = MakeButton(one, "cmdCalculateOne", kPageW - 10 - 150, 250, 150, 30);
    lblAngleOne_ = new QLabel(one);
    lblAngleOne_->setObjectName("lblAngleOne");
    lblAngleOne_->setGeometry(12, 253, kPageW - 10 - 150 - 24, 24);

    auto* two = new QWidget;
    two->setObjectName("pageTwo");
    fraFormulaTwo_ = MakeFrame(two, "fraFormulaTwo", 10, 4, kFrameW, 50);
    txtFormulaTwo_ = MakeBox(fraFormulaTwo_, "txtFormulaTwo", "x*y", 8, 20, kFrameW - 16);
    fraVarTwo_ = MakeFrame(two, "fraVarTwo", 10, 56, kFrameW, 50);
    txtVarTwo1_ = MakeBox(fraVarTwo_, "txtVarTwo1", "x", 8, 20, 120);
    txtVarTwo2_ = MakeBox(fraVarTwo_, "txtVarTwo2", "y", 136, 20, 120);
    fraLimitsTwo1_ = Limits(two, "fraLimitsTwo1", 108, lblBegin_[1], "lblBeginTwo1", txtBeginLimitTwo1_,
                            "txtBeginLimitTwo1", lblEnd_[1], "lblEndTwo1", txtEndsLimitTwo1_, "txtEndsLimitTwo1", "0", "1");
    fraLimitsTwo2_ = Limits(two, "fraLimitsTwo2", 164, lblBegin_[2], "lblBeginTwo2", txtBeginLimitTwo2_,
                            "txtBeginLimitTwo2", lblEnd_[2], "lblEndTwo2", txtEndsLimitTwo2_, "txtEndsLimitTwo2", "0", "1");
    // Two step frames share one row: each is (420 - 8) / 2 = 206 wide, and the second starts at
    // 224 and ends at 430, level with the frames above.
    const int stepW = (kFrameW - 8) / 2;
    fraStepTwo1_ = MakeFrame(two, "fraStepTwo1", 10, 220, stepW, 50);
    txtStepTwo1_ = MakeBox(fraStepTwo1_, "txtStepTwo1", "0.01", 8, 20, stepW - 16);
    fraStepTwo2_ = MakeFrame(two, "fraStepTwo2", 18 + stepW, 220, stepW, 50);
    txtStepTwo2_ = MakeBox(fraStepTwo2_, "txtStepTwo2", "0.01", 8, 20, stepW - 16);
    cmdCalculateTwo_ = MakeButton(two, "cmdCalculateTwo", kPageW - 10 - 150, 274, 150, 26);
    lblAngleTwo_ = new QLabel(two);
    lblAngleTwo_->setObjectName("lblAngleTwo");
    lblAngleTwo_->setGeometry(12, 275, kPageW - 10 - 150 - 24, 24);

    // The order matters: Form_Load names tab 0 for the single integral and tab 1 for the double
    // one.
    sstMain_->addTab(one, QString());
    sstMain_->addTab(two, QString());

    prbMain_ = new QProgressBar(this);
    prbMain_->setObjectName("prbMain");
    // Matches the progress hook, which reports percent.
    prbMain_->setRange(0, 100);
    prbMain_->setTextVisible(false);
    prbMain_->setGeometry(8, 346, kPageW, 14);
    txtResult_ = new QLineEdit("0", this);
    txtResult_->setObjectName("txtResult");
    txtResult_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = txtResult_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    txtResult_->setFont(bold);
    txtResult_->setGeometry(8, 368, kPageW, 30);
    const int buttonW = 100;
    auto button = [&](const char* name, int fromRight) {
        // Placed from the right: fromRight 1 gives x = 8 + 440 - 106 + 6 = 348, so the button ends
        // at 448, in line with the tabs and the result box.
        return MakeButton(this, name, 8 + kPageW - fromRight * (buttonW + 6) + 6, 408, buttonW);
    };
    cmdOK_ = button("cmdOK", 3);
    cmdCancel_ = button("cmdCancel", 2);
    cmdApply_ = button("cmdApply", 1);
    cmdOK_->setDefault(true);
    setFixedSize(kPageW + 16, 444);
    components::CentreOnScreen(*this);

    // closing_ is set before close() so that a sum in progress sees the request at its next check,
    // and its caller then skips Show.
    EndProgram = [this] {
        closing_ = true;
        close();
    };
    connect(cmdCalculateOne_, &QPushButton::clicked, this, &frmIntegrals::cmdCalculateOne_Click);
    connect(cmdCalculateTwo_, &QPushButton::clicked, this, &frmIntegrals::cmdCalculateTwo_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmIntegrals::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmIntegrals::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmIntegrals::cmdApply_Click);
}

// Gives every caption its text from the language lists. The angle unit is read here once, so a
// later change of p_.AngleUnit would not reach the labels without another call.
void frmIntegrals::Form_Load() {
    const StringList& t = *p_.Language.Integrals();
    const StringList& b = *p_.Language.Buttons();
    setWindowTitle(Text(t, 1));
    fraFormulaOne_->setTitle(Text(t, 2));
    fraFormulaTwo_->setTitle(Text(t, 2));
    fraVarOne_->setTitle(Text(t, 3));
    fraLimitsOne_->setTitle(Text(t, 4));
    for (QGroupBox* f : {fraStepOne_, fraStepTwo1_, fraStepTwo2_}) f->setTitle(Text(t, 5));
    fraVarTwo_->setTitle(Text(t, 6));
    // The two frames share one list item in which "%" stands for the variable's number; replace
    // puts 1 or 2 in its place.
    fraLimitsTwo1_->setTitle(Text(t, 7).replace('%', '1'));
    fraLimitsTwo2_->setTitle(Text(t, 7).replace('%', '2'));
    sstMain_->setTabText(0, Text(t, 8));
    sstMain_->setTabText(1, Text(t, 9));
    sstMain_->setCurrentIndex(0);
    cmdCalculateOne_->setText(Text(t, 10));
    cmdCalculateTwo_->setText(Text(t, 10));
    for (int i = 0; i < 3; ++i) {
        lblBegin_[i]->setText(Text(t, 11));
        lblEnd_[i]->setText(Text(t, 12));
    }
    cmdOK_->setText(Text(b, 1));
    cmdCancel_->setText(Text(b, 2));
    cmdApply_->setText(Text(b, 3));
    // Items 13, 14 and 15: degrees, radians, multiples of pi.
    const QString unit = Text(t, 13 + static_cast<long long>(p_.AngleUnit));
    lblAngleOne_->setText(unit);
    lblAngleTwo_->setText(unit);
}

// Called after the sum has returned and calculating_ is false again. The formula is passed in only
// to be quoted in the message for a result that is no number.
void frmIntegrals::Show(const IntegralResult& result, const std::string& formula) {
    // The bar goes back to its start after every outcome, successful or not.
    prbMain_->setValue(prbMain_->minimum());
    // A refused or stopped sum leaves no earlier result to be handed back as its own.
    if (result.status != IntegralStatus::Ok) txtResult_->clear();
    switch (result.status) {
        case IntegralStatus::Ok: txtResult_->setText(toQt(result.text)); break;
        // CheckStep lets 0 and negative steps through as valid numbers; this is where the user is
        // told about them.
        case IntegralStatus::BadStep:
            ShowTableMessage("mathtools_integral_step", "Нахождение определенного интеграла",
                             "Шаг должен быть больше нуля.");
            break;
        // The result's text can be one of two things here, and IsErrorText decides which: an error
        // value that came out of the evaluation, or an error about the formula itself.
        case IntegralStatus::Refused:
            // A point's in-band error result is told as a message, not shown as its text.
            platform::ShowMessage(numcore::IsErrorText(result.text) ? numcore::ErrorResultMessage(result.text)
                                                                    : numcore::FormulaErrorMessage(result.text));
            break;
        case IntegralStatus::NoNumber:
            platform::ShowMessage(commonkit::TableMessage("formula_no_number", "Ошибка в формуле",
                                                          "Формула не дала числа: %1", {formula},
                                                          platform::MessageButtons::OK, platform::MessageIcon::Critical));
            break;
        // Nothing to tell: the box has been cleared above and that is all.
        case IntegralStatus::Stopped: break;
    }
}

namespace {

// The hooks keep references to the caller's counter and closing flag and a pointer to the bar, so
// they must not outlive the window that owns them.
IntegralHooks Hooks(QProgressBar* bar, int& moves, const bool& closing) {
    IntegralHooks h;
    h.progress = [bar, &moves](float percent) {
        // The cast cuts the fraction off, so 99.9 percent shows as 99.
        bar->setValue(static_cast<int>(percent));
        ++moves;
    };
    // Clicks and close requests are handled in here, in the middle of the sum; this is why the
    // handlers test calculating_.
    h.yield = [] { platform::YieldToEvents(); };
    // Captured by reference so that each call reads the present value; a copy would stay false for
    // the whole sum.
    h.stopped = [&closing] { return closing; };
    return h;
}

// A limit as typed: blanks around it, an optional sign, digits with one "." and an optional
// exponent. "pi" or "1/2" is no number here (the leading-number reading took them as 0 or 1).
bool IsLimitNumber(const QString& typed) {
    // Static, so the pattern is built once. It takes "5.", ".5", "-1.5e3" and " 2 ", and refuses
    // an empty text, a lone "." and "1,5".
    static const QRegularExpression number(R"(^\s*[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?\s*$)");
    return number.match(typed).hasMatch();
}

// A field's number as plain decimal text for the exact points: "," as the point, the exponent
// written out, a "0" before a bare point.
std::string PlainNumber(const QLineEdit* box) {
    std::string t = box->text().toStdString();
    components::ToPoint(t);
    // A leading plus is dropped first, so "+.5" becomes ".5" and the check below can then see the
    // bare point at the front.
    if (!t.empty() && t.front() == '+') t.erase(0, 1);
    t = components::ToExtNum(t);
    if (!t.empty() && t.front() == '.') t.insert(0, "0");
    // The same for negative numbers: "-.5" becomes "-0.5". The length test comes first so that
    // t[1] exists.
    if (t.size() > 1 && t[0] == '-' && t[1] == '.') t.insert(1, "0");
    return t;
}

// The start and the step travel both as double and as text, the end as double alone. The texts
// allow points free of rounding: 0.1 added ten times as a double gives 0.9999999999999999, not 1.
// The boxes should have passed CheckLimits and CheckStep before, as BoxNumber reads a text without
// a number as 0.
IntegralRange Range(const QLineEdit* variable, const QLineEdit* begin, const QLineEdit* end, const QLineEdit* step) {
    IntegralRange r{variable->text().toStdString(), BoxNumber(begin), BoxNumber(end), BoxNumber(step), {}, {}};
    r.beginText = PlainNumber(begin);
    r.stepText = PlainNumber(step);
    return r;
}

}  // namespace

// A formula of blanks alone counts as empty. Whether the formula can be evaluated is not tested
// here; that shows in the status of the sum.
bool frmIntegrals::CheckFormula(const QLineEdit* formula) {
    // RULED: an empty formula is asked for, not summed as 0.
    if (!formula->text().trimmed().isEmpty()) return true;
    ShowTableMessage("mathtools_integral_formula", "Нахождение определенного интеграла",
                     "Введите формулу, которую нужно проинтегрировать.");
    return false;
}

// Tests the form of the number, not its size. The variable's box is null on the single page; on
// the double page its text is added to the frame's title, as in "title (x)", so that the user can
// tell the two steps apart.
bool frmIntegrals::CheckStep(QGroupBox* frame, QLineEdit* step, const QLineEdit* variable) {
    // RULED: a step that is no number is refused by name instead of read as 0.
    if (IsLimitNumber(step->text())) return true;
    const QString var = variable ? variable->text().trimmed() : QString();
    const std::string field = (frame->title() + (var.isEmpty() ? QString() : " (" + var + ")")).toStdString();
    ShowTableMessage("mathtools_integral_step_number", "Нахождение определенного интеграла",
                     "В поле «%1» должно быть число, например 0.1.", platform::MessageIcon::Warning, {field});
    step->setFocus();
    return false;
}

// The labels argument is an index into lblBegin_ and lblEnd_ and has to be the one given to Limits
// for the same frame. Problems are reported one at a time, the lower limit first, with the focus
// put in the box concerned.
bool frmIntegrals::CheckLimits(QGroupBox* frame, int labels, QLineEdit* begin, QLineEdit* end) {
    // RULED: a limit that is no number is refused by name instead of read as 0; reversed limits
    // are refused too (they summed no point and gave 0 as the integral).
    for (auto [box, label] : {std::pair{begin, lblBegin_[labels]}, std::pair{end, lblEnd_[labels]}}) {
        if (IsLimitNumber(box->text())) continue;
        const std::string field = (frame->title() + ", " + label->text()).toStdString();
        platform::ShowMessage(commonkit::TableMessage("mathtools_integral_limit", "Нахождение определенного интеграла",
                                                      "В поле «%1» должно быть число, например -1.5.", {field},
                                                      platform::MessageButtons::OK, platform::MessageIcon::Warning));
        box->setFocus();
        return false;
    }
    // Reached only when both boxes hold numbers, so the comparison means something. Equal limits
    // pass.
    if (BoxNumber(begin) <= BoxNumber(end)) return true;
    // The arguments fill %1, %2 and %3 in the order lower limit, upper limit, frame title,
    // although the text mentions %2 first; a translated text has to keep this numbering.
    platform::ShowMessage(commonkit::TableMessage(
        "mathtools_integral_reversed", "Нахождение определенного интеграла",
        "Верхний предел %2 меньше нижнего %1 (%3): поменяйте их местами.",
        {begin->text().trimmed().toStdString(), end->text().trimmed().toStdString(), frame->title().toStdString()},
        platform::MessageButtons::OK, platform::MessageIcon::Warning));
    end->setFocus();
    return false;
}

void frmIntegrals::cmdCalculateOne_Click() {
    // A click can arrive from the yield hook while the sum is running; without this test a second
    // sum would start inside the first and share its bar and counter.
    if (calculating_) return;
    // The chain stops at the first check that fails, so the user gets a single message. The box is
    // then cleared, since cmdApply_Click would otherwise send the earlier result.
    if (!CheckFormula(txtFormulaOne_) || !CheckLimits(fraLimitsOne_, 0, txtBeginLimitOne_, txtEndsLimitOne_) ||
        !CheckStep(fraStepOne_, txtStepOne_, nullptr)) {
        txtResult_->clear();
        return;
    }
    // Must be set before the sum starts, as the first yield can already bring in another click.
    calculating_ = true;
    progressMoves_ = 0;
    DefiniteIntegral integral(*p_.Evaluator, *p_.SumEngine, p_.TypeNum != 0);
    const IntegralRange x = Range(txtVarOne_, txtBeginLimitOne_, txtEndsLimitOne_, txtStepOne_);
    const IntegralResult r = integral.One(txtFormulaOne_->text().toStdString(), x, Hooks(prbMain_, progressMoves_, closing_));
    calculating_ = false;
    // Once the window is closing, no result is written and no message pops up after it.
    if (!closing_) Show(r, txtFormulaOne_->text().trimmed().toStdString());
}

void frmIntegrals::cmdCalculateTwo_Click() {
    if (calculating_) return;
    // The numbers 1 and 2 pick the labels of the two limit frames. Each step is checked together
    // with its own variable box so that the message can name it.
    if (!CheckFormula(txtFormulaTwo_) || !CheckLimits(fraLimitsTwo1_, 1, txtBeginLimitTwo1_, txtEndsLimitTwo1_) ||
        !CheckLimits(fraLimitsTwo2_, 2, txtBeginLimitTwo2_, txtEndsLimitTwo2_) ||
        !CheckStep(fraStepTwo1_, txtStepTwo1_, txtVarTwo1_) || !CheckStep(fraStepTwo2_, txtStepTwo2_, txtVarTwo2_)) {
        txtResult_->clear();
        return;
    }
    calculating_ = true;
    progressMoves_ = 0;
    DefiniteIntegral integral(*p_.Evaluator, *p_.SumEngine, p_.TypeNum != 0);
    // x takes the boxes numbered 1 and y those numbered 2; each range must draw on a single set,
    // or a variable would run over the other one's limits.
    const IntegralRange x = Range(txtVarTwo1_, txtBeginLimitTwo1_, txtEndsLimitTwo1_, txtStepTwo1_);
    const IntegralRange y = Range(txtVarTwo2_, txtBeginLimitTwo2_, txtEndsLimitTwo2_, txtStepTwo2_);
    const IntegralResult r =
        integral.Two(txtFormulaTwo_->text().toStdString(), x, y, Hooks(prbMain_, progressMoves_, closing_));
    calculating_ = false;
    if (!closing_) Show(r, txtFormulaTwo_->text().trimmed().toStdString());
}

void frmIntegrals::cmdApply_Click() {
    // While a sum is being formed the box still shows the last one: it is not handed back.
    if (calculating_) return;
    // Nothing is handed back where no sum is shown.
    if (txtResult_->text().trimmed().isEmpty()) return;
    // Sends the text just as the box shows it.
    HandBack(txtResult_->text(), "Trigonometry");
}

// Tests calculating_ itself because cmdApply_Click returns nothing and would leave silently, after
// which the window would close in the middle of the sum. With an empty result box nothing is sent,
// yet the window still closes.
void frmIntegrals::cmdOK_Click() {
    if (calculating_) return;
    cmdApply_Click();
    EndProgram();
}

// Works during a sum too: EndProgram sets closing_, which the stopped hook reports.
void frmIntegrals::cmdCancel_Click() { EndProgram(); }

// Covers closing by the title bar, which does not pass through EndProgram; a running sum is told
// to stop here as well.
void frmIntegrals::closeEvent(QCloseEvent* event) {
    closing_ = true;
    event->accept();
}

}  // namespace mathtools
