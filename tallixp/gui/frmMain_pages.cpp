// The pages and cells of the classic window: the memory labels and their menus, the formula
// line with its function list and variables, and trigonometry.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <cctype>

#include "commonkit/lang/UserMessages.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "numcore/eval/EvalMessages.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "tallixp/app/Helpers.h"
#include "tallixp/gui/FormulaLine.h"
#include "tallixp/app/PageMath.h"
#include "panelkit/program/ShellHelpers.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "controls/imagectl/gui/XPFrame.h"
#include "tallixp/gui/FormulaVariables.h"
#include "tallixp/gui/frmMain.h"
#include "panelkit/GroupPanel.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

// Lays out the three tabs and handles the input on them. BuildPages makes each control once and
// connects its signals; the click and change handlers below then pass texts and indexes to the
// panel, the formula evaluator or the engine. Results meant for the display go into
// panels_.DisplayText, which the window's display timer brings to the screen. The memory handlers
// share the panel's current cell, which must be set before a command on it runs. A variable's name
// and value are linked by their position in the list alone.
void frmMain::BuildPages() {
    auto* page0 = new QWidget;
    auto* page1 = new QWidget;
    auto* page2 = new QWidget;
    page0->setObjectName(QStringLiteral("sstMainPage0"));
    page1->setObjectName(QStringLiteral("sstMainPage1"));
    page2->setObjectName(QStringLiteral("sstMainPage2"));
    sstMain_->addTab(page0, QString());
    sstMain_->addTab(page1, QString());
    sstMain_->addTab(page2, QString());

    fraViewPro_ = new XPFrame(page0);
    fraViewPro_->setObjectName(QStringLiteral("fraViewPro"));
    fraViewPro_->CaptionVisible(false);
    fraViewPro_->BorderStyle(XPFrame::Hidden);

    // Page 1: the formula line, the function list and the variables.
    txtMAct_ = PlaceChild<FormulaLine>(page1, "txtMAct", 100, 100, 4800, 405);
    QFont formulaFont(QStringLiteral("Tahoma"));
    formulaFont.setPointSizeF(12);
    txtMAct_->setFont(formulaFont);
    txtMAct_->setText(QStringLiteral("0"));
    // Enter on the formula line calculates, like the Calculate button.
    connect(txtMAct_, &QLineEdit::returnPressed, this, [this] { cmdCalc_Click(); });
    lblMathFunction_ = MakeLabel(page1, "lblMathFunction", 100, 640, 1200, 285);
    cboMathFunction_ = new QComboBox(page1);
    cboMathFunction_->setObjectName(QStringLiteral("cboMathFunction"));
    cboMathFunction_->setMaxVisibleItems(20);
    cmdCalc_ = MakeButton(page1, "cmdCalc", 3600, 600, 1095, 375);
    lblVariables_ = MakeLabel(page1, "lblVariables", 100, 1080, 1800, 285);
    lstVarNames_ = PlaceChild<QListWidget>(page1, "lstVarNames", 100, 1380, 1500, 900);
    lblVarValue_ = MakeLabel(page1, "lblVarValue", 1700, 1080, 1800, 285);
    txtVarValue_ = PlaceChild<QPlainTextEdit>(page1, "txtVarValue", 1700, 1380, 2500, 600);
    cmdAddVariable_ = MakeButton(page1, "cmdAddVariable", 1700, 2100, 1095, 375);
    cmdDelVariable_ = MakeButton(page1, "cmdDelVariable", 2900, 2100, 1095, 375);

    // Uses activated rather than currentIndexChanged: filling the list from code inserts nothing
    // into the formula, and picking the same function twice in a row inserts it twice.
    connect(cboMathFunction_, qOverload<int>(&QComboBox::activated), this, [this] { cboMathFunction_Click(); });
    connect(cmdCalc_, &QPushButton::clicked, this, &frmMain::cmdCalc_Click);
    connect(lstVarNames_, &QListWidget::currentRowChanged, this, [this] { lstVarNames_Click(); });
    connect(txtVarValue_, &QPlainTextEdit::textChanged, this, &frmMain::txtVarValue_Change);
    connect(cmdAddVariable_, &QPushButton::clicked, this, &frmMain::cmdAddVariable_Click);
    connect(cmdDelVariable_, &QPushButton::clicked, this, &frmMain::cmdDelVariable_Click);

    // Page 2: trigonometry.
    lblGrades_ = MakeLabel(page2, "lblGrades", 120, 100, 3600, 285);
    cboTrigAngle_ = PlaceChild<QComboBox>(page2, "cboTrigAngle", 120, 400, 3600, 330);
    // Lies on the same row (top 1080) as the four degree boxes below, so just one of the two sets
    // may be visible at a time.
    txtRadians_ = MakeLineEdit(page2, "txtRadians", 120, 1080, 3600, 375);
    // In the window's family, which Form_Load gives every control.
    QFont boxFont(QStringLiteral("Tahoma"));
    boxFont.setPointSizeF(12);
    // Four fields of 900 twips, wide enough for their captions in every language.
    lblGrade_ = MakeLabel(page2, "lblGrade", 120, 800, 900, 255);
    lblMinute_ = MakeLabel(page2, "lblMinute", 1080, 800, 900, 255);
    lblSecund_ = MakeLabel(page2, "lblSecund", 2040, 800, 900, 255);
    lblMiliSecund_ = MakeLabel(page2, "lblMiliSecund", 3000, 800, 900, 255);
    txtGrade_ = MakeLineEdit(page2, "txtGrade", 120, 1080, 900, 375);
    txtMinute_ = MakeLineEdit(page2, "txtMinute", 1080, 1080, 900, 375);
    txtSecund_ = MakeLineEdit(page2, "txtSecund", 2040, 1080, 900, 375);
    txtMiliSecund_ = MakeLineEdit(page2, "txtMiliSecund", 3000, 1080, 900, 375);
    for (QLineEdit* box : {txtGrade_, txtMinute_, txtSecund_, txtMiliSecund_}) {
        box->setFont(boxFont);
        box->hide();
    }
    for (QLabel* label : {lblGrade_, lblMinute_, lblSecund_, lblMiliSecund_}) label->hide();
    lblTrigFunc_ = MakeLabel(page2, "lblTrigFunc", 120, 1600, 2400, 255);
    cboTrigFunc_ = PlaceChild<QComboBox>(page2, "cboTrigFunc", 120, 1880, 2400, 330);
    cmdTrigCalc_ = MakeButton(page2, "cmdTrigCalc", 2640, 1860, 1095, 375);

    // The design entries; the language table replaces them.
    for (const char* f : {"Синус", "Косинус", "Тангенс", "Котангенс", "Секанс", "Косеканс"})
        cboTrigFunc_->addItem(QString::fromUtf8(f));
    // cmdTrigCalc_Click passes the chosen position, not the caption, to ApplyTrigFunction, so
    // translated entries must keep this order.
    cboTrigFunc_->setCurrentIndex(0);
    cboTrigAngle_->addItem(QStringLiteral("Радианы"));
    cboTrigAngle_->addItem(QStringLiteral("Градусы, минуты, секунды"));
    // At first the unit of the panel and the formula line.
    const bool degrees = StartingTrigAngleEntry(g_.DegreezType) == 1;
    // The angle list is not connected yet, so this choice does not run cboTrigAngle_Change. That
    // is why the matching fields are shown and hidden by hand in the next lines; entry 0 is
    // radians and entry 1 is degrees, as in that handler's switch.
    cboTrigAngle_->setCurrentIndex(degrees ? 1 : 0);
    txtRadians_->setVisible(!degrees);
    for (QLineEdit* box : {txtGrade_, txtMinute_, txtSecund_, txtMiliSecund_}) box->setVisible(degrees);
    for (QLabel* label : {lblGrade_, lblMinute_, lblSecund_, lblMiliSecund_}) label->setVisible(degrees);
    connect(cboTrigAngle_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { cboTrigAngle_Change(); });
    connect(cmdTrigCalc_, &QPushButton::clicked, this, &frmMain::cmdTrigCalc_Click);
}

// ---- memory cells ----

void frmMain::lblMem_Click(int index) {
    // An index the panel does not accept is ignored and the display keeps its text.
    if (panel_ && panel_->ValidMemoryIndex(index)) panels_.DisplayText = panel_->MemoryItem(index);
}

// A right click makes the cell current before the menu opens. popup() returns at once, so the
// menu's commands run later and learn their cell from CurrentMemIndex().
void frmMain::lblMem_MouseDown(int index, Qt::MouseButton button) {
    if (button != Qt::RightButton || !panel_) return;
    panel_->CurrentMemIndex(index);
    if (mnuMemLists_) mnuMemLists_->popup(QCursor::pos());
}

void frmMain::mnuMem_Click(int index) {
    if (!panel_) return;
    panel_->CurrentMemIndex(index);
    panel_->MemMenuClicker(true);
    // A memory button waiting for its cell acts on the one just picked.
    const int pending = pendingMemButton_;
    // Reset to -1, meaning no button waits, before RunButton is called: if that call leaves a new
    // button waiting, its number is not wiped out here.
    pendingMemButton_ = -1;
    if (pending >= 0) RunButton(pending);
}

void frmMain::mnuMemsAdd_Click() {
    if (!panel_) return;
    // The cell is the one last made current by a right click or by mnuMem_Click; the subtract,
    // delete, show and comment commands find theirs the same way.
    panel_->AddDisplayToCell(panel_->CurrentMemIndex());
    CheckMemory();
}

void frmMain::mnuMemsMinus_Click() {
    if (!panel_) return;
    panel_->SubtractDisplayFromCell(panel_->CurrentMemIndex());
    CheckMemory();
}

void frmMain::mnuMemsDel_Click() {
    if (!panel_) return;
    const int c = panel_->CurrentMemIndex();
    // The check also protects the label access below, where a negative index cast to size_t would
    // become a huge subscript.
    if (!panel_->ValidMemoryIndex(c)) return;
    panel_->MemoryItem(c, "");
    lblMem_[static_cast<std::size_t>(c)]->clear();
}

void frmMain::mnuMemsShow_Click() {
    if (panel_) lblMem_Click(panel_->CurrentMemIndex());
}

void frmMain::mnuMemsComment_Click() {
    if (panel_) CommentCurrentCell(*panel_, g_.LanguageTable.get(), InputBox);
}

void frmMain::mnuMemoryClear_Click() {
    // The labels are emptied only after ClearAllCells reports true; otherwise they go on showing
    // the cells as they are.
    if (!panel_ || !ClearAllCells(*panel_, g_.LanguageTable.get())) return;
    for (QLabel* label : lblMem_) label->clear();
}

// ---- formula line ----

void frmMain::cboMathFunction_Click() {
    const int chosen = cboMathFunction_->currentIndex();
    // Entry 0 inserts nothing, and -1 means that no entry is chosen.
    if (chosen <= 0) return;
    const QString name = cboMathFunction_->itemText(chosen);
    // Constants take no brackets.
    const bool constant = name == QLatin1String("pi") || name == QLatin1String("e");
    txtMAct_->InsertAtCursor(constant ? name : name + QStringLiteral("()"));
}

// Runs for the button and for Enter. The flag CalculationRunning is raised around RunFormulaLine
// because events are handled during the run: it turns away a second start here and makes
// tmrMain_Timer return early, so the display is left alone until the run ends.
void frmMain::cmdCalc_Click() {
    if (CalculationRunning) {
        // Pressed again from the events a running formula lets in: the running one goes on,
        // its evaluator untouched.
        LogProblem("cmdCalc_Click: refused, a formula is being calculated");
        return;
    }
    const QString formula = txtMAct_->Formula();
    // Counted in UTF-16 units before the conversion to UTF-8; a formula exactly as long as the
    // limit is still accepted.
    if (formula.size() > kFormulaLineLimit) {
        platform::ShowMessage(FormulaTooLongMessage(static_cast<std::size_t>(formula.size())));
        return;
    }
    const std::string text = formula.toStdString();
    if (text.empty()) return;
    errors_->AddHistory("frmMoreAct: cmdCalc_Click");
    ActiveFormName = "frmMoreAct";
    if (!panel_) return;
    CalculationRunning = true;
    // Made for the first formula and kept for the later ones.
    if (!formula_) formula_ = std::make_unique<numcore::EquationCalc>(nullptr, errors_.get());
    std::optional<FormulaOutcome> outcome = RunFormulaLine(*formula_, g_, panels_, *panel_, text);
    CalculationRunning = false;
    if (!outcome) return;  // cancelled
    // Display and Message are independent: an outcome may carry either, both or neither. The
    // display text is set first, so it is already in place when the message appears.
    if (outcome->Display) panels_.DisplayText = std::move(*outcome->Display);
    if (outcome->Message) platform::ShowMessage(*outcome->Message);
}

// ---- trigonometry ----

std::string frmMain::GetTrigArgument(numcore::fnDegreezType& kind) const {
    // Both the radians text and the four degree texts are handed over, even those of the hidden
    // set; the list index tells TrigAngle which entry is chosen.
    return TrigAngle(cboTrigAngle_->currentIndex(), txtRadians_->text().toStdString(),
                     {txtGrade_->text().toStdString(), txtMinute_->text().toStdString(),
                      txtSecund_->text().toStdString(), txtMiliSecund_->text().toStdString()},
                     kind);
}

void frmMain::cmdTrigCalc_Click() {
    numcore::fnDegreezType kind = numcore::fvDegreez;
    const std::string arg = GetTrigArgument(kind);
    try {
        // The assignment happens after the function has returned, so a RuntimeError leaves the
        // display as it was and goes to the log.
        panels_.DisplayText = ApplyTrigFunction(panels_.Engine(), cboTrigFunc_->currentIndex(), arg, kind);
    } catch (const platform::RuntimeError& e) {
        LogProblem(std::string("trigonometry failed: ") + e.what());
    }
}

// Swaps the visible set and converts the angle into the newly shown fields if they are empty; text
// already there wins. So after degrees are converted to radians and the radians are edited,
// switching back shows the old degrees, not the edited angle.
void frmMain::cboTrigAngle_Change() {
    QLineEdit* degreeBoxes[] = {txtGrade_, txtMinute_, txtSecund_, txtMiliSecund_};
    QLabel* degreeLabels[] = {lblGrade_, lblMinute_, lblSecund_, lblMiliSecund_};
    const std::string pi = panels_.Engine().PiValue();
    DegreeBoxes degrees;
    for (std::size_t i = 0; i < 4; ++i) degrees[i] = degreeBoxes[i]->text().toStdString();
    switch (cboTrigAngle_->currentIndex()) {
    case 0: {
        for (QLineEdit* b : degreeBoxes) b->hide();
        for (QLabel* l : degreeLabels) l->hide();
        txtRadians_->show();
        const auto radians = RadiansOfDegrees(degrees, pi);
        // No value comes back when the degree texts give no angle; the box then stays empty.
        if (radians && txtRadians_->text().isEmpty()) txtRadians_->setText(QString::fromStdString(*radians));
        break;
    }
    case 1: {
        for (QLineEdit* b : degreeBoxes) b->show();
        for (QLabel* l : degreeLabels) l->show();
        txtRadians_->hide();
        const auto parts = DegreesOfRadians(txtRadians_->text().toStdString(), pi);
        if (!parts) return;
        // One filled box is enough to keep all four as they are, so parts of two different angles
        // are not mixed.
        for (QLineEdit* b : degreeBoxes)
            if (!b->text().isEmpty()) return;
        for (std::size_t i = 0; i < 4; ++i) degreeBoxes[i]->setText(QString::fromStdString((*parts)[i]));
        break;
    }
    default: break;
    }
}

// ---- variables ----

void frmMain::lstVarNames_Click() {
    const int row = lstVarNames_->currentRow();
    if (row < 0) return;
    // Showing the stored value is no edit of it (and the row may be on its way out).
    const QSignalBlocker quiet(txtVarValue_);
    // List rows count from 0 and VariableValues from 1, so row 2 reads Item(3). Without the
    // blocker, setPlainText would run txtVarValue_Change and write the text straight back to the
    // store.
    txtVarValue_->setPlainText(QString::fromStdString(g_.VariableValues.Item(row + 1)));
}

void frmMain::txtVarValue_Change() {
    const int row = lstVarNames_->currentRow();
    if (row < 0) return;
    // Every edit is stored at once, without a confirming step; with no row chosen the text is not
    // stored.
    g_.VariableValues.Item(row + 1, txtVarValue_->toPlainText().toStdString());
}

void frmMain::cmdAddVariable_Click() {
    if (mnuBtnVarAdd_) mnuBtnVarAdd_->popup(QCursor::pos());
}

// With nothing selected in the formula line, the value passed on is an empty string.
void frmMain::mnuVarAddText_Click() { AddVariableFrom(txtMAct_->selectedText().toStdString()); }

void frmMain::mnuVarAddTablo_Click() { AddVariableFrom(panels_.DisplayText); }

void frmMain::mnuVarAddBuffer_Click() { AddVariableFrom(QApplication::clipboard()->text().toStdString()); }

void frmMain::mnuVarAddMemIndex_Click(int index) {
    if (panel_ && panel_->ValidMemoryIndex(index)) AddVariableFrom(panel_->MemoryItem(index));
}

void frmMain::AddVariableFrom(const std::string& value) {
    const auto name = AskVariableName(value, g_.LanguageTable.get(), InputBox);
    // Without a name from AskVariableName nothing is added.
    if (name) AddFormulaVariable(g_, *lstVarNames_, *txtMAct_, value, *name);
}

// Removing a row can change the current one and so run lstVarNames_Click in the middle of the
// deletion; the signal blocker there keeps that from writing to the store.
void frmMain::cmdDelVariable_Click() { DeleteChosenVariable(g_, *lstVarNames_); }

}  // namespace tallixp
