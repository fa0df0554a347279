/*
 * Lets the user type a power, has CalculateE work it out on the number engine and hands the shown
 * result to the calculator. The calculation blocks inside cmdCalc_Click; the callback that
 * Form_Load connects to the engine pumps Qt's events meanwhile, so timer ticks, Stop and close
 * requests arrive nested in that call. calculating_ keeps those nested events from starting a
 * second run, and closeWhenDone_ carries a close request over to the end of the run. Form_Load has
 * to be called after construction, since it creates the engine and puts in the texts.
 */
#include "components/sampleplug/gui/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringTools.h"
#include "components/sampleplug/calc/ECalculation.h"
#include "components/shared/SettingNumber.h"
#include "components/shared/gui/PlacedControl.h"
#include "components/shared/lang/LanguageChoice.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"
#include "components/shared/lang/MessageTable.h"

namespace sampleplug {

using components::PlacedControl;

// A null settings pointer is replaced by a fresh Registries, so settings_ can be dereferenced in
// Form_Load without a check.
frmMain::frmMain(std::shared_ptr<commonkit::Registries> settings, QWidget* parent)
    : QDialog(parent), settings_(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()) {
    components::FixedWindow(*this, "frmMain", 6285, 2955);

    fraDegree_ = PlacedControl<QGroupBox>(this, "fraDegree", 120, 90, 3255, 795);
    // Controls in a group box are placed relative to the box, not the window. The margins follow
    // from the numbers: the result box spans 120 + 6045 = 6165 of the window's 6285, leaving 120
    // on the right as on the left.
    txtDegree_ = PlacedControl<QLineEdit>(fraDegree_, "txtDegree", 120, 330, 3015, 345);

    lblProgress_ = PlacedControl<QLabel>(this, "lblProgress", 3495, 420, 1215, 345);
    lblProgress_->setText(QStringLiteral("0%"));
    QFont bold = lblProgress_->font();
    bold.setBold(true);
    bold.setPointSizeF(12);
    lblProgress_->setFont(bold);
    lblProgress_->setAlignment(Qt::AlignCenter);

    cmdCalc_ = PlacedControl<QPushButton>(this, "cmdCalc", 4830, 150, 1335, 375);
    cmdStop_ = PlacedControl<QPushButton>(this, "cmdStop", 4830, 570, 1335, 375);
    cmdStop_->setEnabled(false);

    prbMain_ = PlacedControl<QProgressBar>(this, "prbMain", 120, 1035, 6045, 240);
    // The same scale as the engine's progress value, so tmrMain_Timer can set the bar without
    // converting.
    prbMain_->setRange(0, 1000);
    prbMain_->setValue(0);
    prbMain_->setTextVisible(false);

    frmResult_ = PlacedControl<QGroupBox>(this, "frmResult", 120, 1380, 6045, 795);
    txtResult_ = PlacedControl<QLineEdit>(frmResult_, "txtResult", 120, 330, 5805, 375);
    txtResult_->setText(QStringLiteral("0"));
    txtResult_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(11.25);
    txtResult_->setFont(mono);

    cmdOK_ = PlacedControl<QPushButton>(this, "cmdOK", 2070, 2370, 1335, 375);
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedControl<QPushButton>(this, "cmdCancel", 3450, 2370, 1335, 375);
    cmdApply_ = PlacedControl<QPushButton>(this, "cmdApply", 4830, 2370, 1335, 375);

    // Created stopped; it runs only while cmdCalc_Click is inside CalculateE.
    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    tmrMain_->setInterval(25);

    connect(cmdCalc_, &QPushButton::clicked, this, &frmMain::cmdCalc_Click);
    connect(cmdStop_, &QPushButton::clicked, this, &frmMain::cmdStop_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmMain::cmdApply_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmMain::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmMain::cmdCancel_Click);
    connect(tmrMain_, &QTimer::timeout, this, &frmMain::tmrMain_Timer);
}

frmMain::~frmMain() = default;

QString frmMain::Text(long long n, const char* fallback) const {
    return QString::fromStdString(components::SectionText(texts_, n, fallback));
}

void frmMain::Form_Load() {
    texts_ = components::LanguageSection(*settings_, "SamplePlug");
    setWindowTitle(Text(0, "Compute the base of the natural logarithm"));
    fraDegree_->setTitle(Text(1, "Enter the power"));
    cmdStop_->setText(Text(2, "Stop!"));
    cmdCalc_->setText(Text(3, "Calculate"));
    frmResult_->setTitle(Text(4, "Result"));
    cmdOK_->setText(Text(5, "OK"));
    cmdCancel_->setText(Text(6, "Cancel"));
    cmdApply_->setText(Text(7, "Apply"));
    // The window opens even when the engine or the user's settings cannot be had.
    try {
        // If the constructor throws, func_ stays null, and cmdCalc_Click then answers with a
        // message instead of calculating.
        func_ = std::make_unique<numcore::NumCore>(settings_);
        func_->InitSettings();
        // Before the calculator's first start the machine's digits stand in: 1/n would be 0.
        components::TakeProSettings(*settings_, *func_);
        // Without this pump the window would be frozen during a run: a click on Stop would wait in
        // the queue until there was nothing left to stop.
        func_->ConnectActiveChange([](const std::string&) { QCoreApplication::processEvents(); });
    } catch (const std::exception&) {
    }
    components::TellSettingsMovedAside(settings_);
}

// Flag and buttons change together. Cancel is left enabled on purpose of use during a run:
// closeEvent turns it into a stop followed by a close.
void frmMain::SetCalculating(bool on) {
    calculating_ = on;
    // No second calculation, and no hand-back of the old result, while the engine is busy.
    cmdCalc_->setEnabled(!on);
    cmdOK_->setEnabled(!on);
    cmdApply_->setEnabled(!on);
    cmdStop_->setEnabled(on);
}

void frmMain::cmdCalc_Click() {
    // The handler is public, so a direct call can get here even while the button is disabled.
    if (calculating_) return;
    if (!func_) {
        platform::ShowMessage(Text(10, "The number engine is not available.").toStdString(), Text(9, "Error!").toStdString(),
                              platform::MessageButtons::OK, platform::MessageIcon::Critical);
        return;
    }
    // Read before the run, because the field stays editable while events are pumped.
    const std::string power = txtDegree_->text().toStdString();
    SetCalculating(true);
    tmrMain_->start();
    const Calculation c = CalculateE(*func_, power);
    tmrMain_->stop();
    SetCalculating(false);
    // A finished run shows it is done; a stopped or refused one starts from nothing again.
    const bool done = c.outcome == Outcome::Result;
    // Sets the end state here because the last tick may have come well before the end: a result
    // shows 1000 on the bar and 100% in the label, any other outcome 0 in both.
    prbMain_->setValue(done ? prbMain_->maximum() : prbMain_->minimum());
    lblProgress_->setText(QString::fromStdString(ProgressText(done ? 1000.0f : 0.0f)));
    // Only a result replaces the field's text. After a stop or a refused power the earlier value
    // stays, and that is what OK or Apply would hand back.
    if (c.outcome == Outcome::Result) txtResult_->setText(QString::fromStdString(c.text));
    else if (c.outcome == Outcome::BadPower)
        platform::ShowMessage(Text(8, "The power must be a number other than 0 and -1.").toStdString(),
                              Text(9, "Error!").toStdString(), platform::MessageButtons::OK,
                              platform::MessageIcon::Warning);
    // A close refused by closeEvent during the run is repeated here; calculating_ is false by now,
    // so this time it is accepted.
    if (closeWhenDone_) close();
}

void frmMain::cmdStop_Click() {
    // Only leaves the request in the engine's run state; the run is over when CalculateE returns
    // in cmdCalc_Click.
    if (func_ && calculating_) func_->Active("STOP");
}

void frmMain::tmrMain_Timer() {
    if (!func_) return;
    // A progress of 453 shows as 45.3% and puts the bar at 453 of 1000. The bar takes whole steps,
    // so a fraction is cut off, and values from 1000 up are left to cmdCalc_Click.
    const float p = func_->IndexCalculate();
    lblProgress_->setText(QString::fromStdString(ProgressText(p)));
    if (p == 0) prbMain_->setValue(prbMain_->minimum());
    else if (p < prbMain_->maximum()) prbMain_->setValue(static_cast<int>(p));
}

// Sends the field's text as it stands, which is "0" before the first result. A RuntimeError is
// reported and gives false; other exceptions pass to the caller.
bool frmMain::HandBack() {
    try {
        commonkit::StringTools().RefreshResult(txtResult_->text().toStdString());
        return true;
    } catch (const platform::RuntimeError& e) {
        platform::ShowMessage(Text(11, "The result could not be handed to the calculator:").toStdString() + "\r\n" + e.what(),
                              Text(9, "Error!").toStdString(), platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
        return false;
    }
}

void frmMain::cmdApply_Click() {
    if (!calculating_) HandBack();
}

void frmMain::cmdOK_Click() {
    if (calculating_) return;
    // The window stays open when the hand-back failed, so the result is still there to copy or try
    // again.
    if (HandBack()) close();
}

void frmMain::cmdCancel_Click() { close(); }

// Escape reaches a QDialog as reject(); sending it through close() makes it obey closeEvent like
// the other ways of closing.
void frmMain::reject() { close(); }

void frmMain::closeEvent(QCloseEvent* event) {
    // The engine runs inside a click handler below this one: stop it, and close when it returns.
    if (calculating_) {
        closeWhenDone_ = true;
        cmdStop_Click();
        // Refused because cmdCalc_Click is still on the stack and uses the window's members after
        // the engine returns.
        event->ignore();
        return;
    }
    // Accepted directly: QDialog's own closeEvent would call reject(), which leads back to
    // close().
    event->accept();
}

}  // namespace sampleplug
