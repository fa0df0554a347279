#include "components/benchmark/gui/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "commonkit/registry/Registries.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/PlacedControl.h"
#include "components/shared/lang/LanguageChoice.h"
#include "numcore/engine/NumCore.h"
#include "numcore/eval/EquationCalc.h"
#include "platform/MessageSink.h"
#include "components/shared/lang/MessageTable.h"

namespace speedtest {

using components::PlacedControl;

frmMain::frmMain(std::shared_ptr<commonkit::Registries> settings, QWidget* parent)
    : QDialog(parent), settings_(settings ? std::move(settings) : std::make_shared<commonkit::Registries>()) {
    components::FixedWindow(*this, "frmMain", 8475, 2910);

    fraOptions_ = PlacedControl<QGroupBox>(this, "fraOptions", 120, 90, 4815, 795);
    lblCount_ = PlacedControl<QLabel>(fraOptions_, "lblCount", 120, 360, 2775, 285);
    lblCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCount_ = PlacedControl<QLineEdit>(fraOptions_, "txtCount", 3015, 315, 1635, 345);
    txtCount_->setText(QStringLiteral("1"));

    cmdStart_ = PlacedControl<QPushButton>(this, "cmdStart", 5175, 300, 1500, 420);
    cmdStart_->setDefault(true);
    cmdStop_ = PlacedControl<QPushButton>(this, "cmdStop", 6855, 300, 1500, 420);
    cmdStop_->setEnabled(false);

    prbMain_ = PlacedControl<QProgressBar>(this, "prbMain", 120, 1050, 8235, 285);
    prbMain_->setRange(0, 100);
    prbMain_->setValue(0);
    prbMain_->setTextVisible(false);

    lblInfo_ = PlacedControl<QLabel>(this, "lblInfo", 120, 1500, 3255, 345);
    lblIsIt_ = PlacedControl<QLabel>(this, "lblIsIt", 3495, 1500, 2655, 345);
    lblIsIt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblUnits_ = PlacedControl<QLabel>(this, "lblUnits", 6270, 1500, 2085, 345);
    lblUnits_->setText(QStringLiteral("0"));
    QFont bold = lblUnits_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    lblUnits_->setFont(bold);
    lblProcessor_ = PlacedControl<QLabel>(this, "lblProcessor", 6270, 2025, 2085, 345);

    connect(cmdStart_, &QPushButton::clicked, this, &frmMain::cmdStart_Click);
    connect(cmdStop_, &QPushButton::clicked, this, &frmMain::cmdStop_Click);
}

frmMain::~frmMain() = default;

QString frmMain::Text(long long n, const char* fallback) const {
    return QString::fromStdString(components::SectionText(texts_, n, fallback));
}

void frmMain::Form_Load(const std::filesystem::path& testFile) {
    texts_ = components::LanguageSection(*settings_, "Benchmark");
    setWindowTitle(Text(0, "Benchmark"));
    fraOptions_->setTitle(Text(1, "Settings"));
    lblCount_->setText(Text(2, "Number of tests:"));
    cmdStop_->setText(Text(3, "Stop"));
    cmdStart_->setText(Text(4, "Start"));
    lblInfo_->setText(Text(5, "Test") + QStringLiteral(" 1/1"));
    lblIsIt_->setText(Text(6, "Total score:"));
    lblProcessor_->setText(Text(10, "CPU-?"));

    const std::filesystem::path file = testFile.empty() ? TestFilePath() : testFile;
    std::string error;
    test_ = LoadTestDefinition(file, &error);
    if (!test_)
        platform::ShowMessage(Text(8, "The XML file could not be loaded").toStdString() + "\r\n" + file.string() +
                                  "\r\n" + error,
                              Text(9, "Error!").toStdString(), platform::MessageButtons::OK,
                              platform::MessageIcon::Critical);
    components::TellSettingsMovedAside(settings_);
}

void frmMain::SetRunning(bool on) {
    running_ = on;
    // A second start at a message-loop pass would run inside the first.
    cmdStart_->setEnabled(!on);
    txtCount_->setEnabled(!on);
    cmdStop_->setEnabled(on);
}

void frmMain::cmdStart_Click() {
    if (running_) return;
    stop_ = false;
    const long long runs = RunCount(txtCount_->text().toStdString());
    // RULED: a count that is no whole number of 1 or more is told by name (Start did nothing).
    const std::string typed = txtCount_->text().trimmed().toStdString();
    if (!components::IsNumberField(typed) || runs <= 0 ||
        typed.find_first_not_of("0123456789+") != std::string::npos) {
        const QString field = QString::fromStdString(components::FieldName(lblCount_->text().toStdString()));
        platform::ShowMessage(
            Text(11, "The field \"%1\" must hold a whole number, 1 or more.").replace(QStringLiteral("%1"), field).toStdString(),
            Text(9, "Error!").toStdString(), platform::MessageButtons::OK, platform::MessageIcon::Warning);
        txtCount_->setFocus();
        return;
    }
    if (!test_) return;
    if (!calc_) calc_ = std::make_unique<numcore::EquationCalc>();
    if (!engine_) engine_ = std::make_unique<numcore::NumCore>(settings_);

    RunHooks hooks;
    hooks.runStarted = [this](long long i, long long r) {
        lblInfo_->setText(Text(5, "Test") + QStringLiteral(" %1/%2").arg(i).arg(r));
        prbMain_->setValue(prbMain_->minimum());
    };
    hooks.entryDone = [this](std::size_t j, std::size_t n) {
        QCoreApplication::processEvents();
        prbMain_->setValue(static_cast<int>(j * 100 / n));
    };
    hooks.stopRequested = [this] { return stop_; };
    hooks.clockMs = Clock;

    SetRunning(true);
    const auto result = RunSpeedTest(*test_, runs, *calc_, *engine_, hooks);
    SetRunning(false);
    if (result) {
        lblUnits_->setText(QString::number(result->Units));
        lblProcessor_->setText(Text(7, "CPU ~ %1 MHz").replace(QStringLiteral("%1"), QString::fromStdString(ProcessorMHz(result->Units))));
    }
    if (closeWhenDone_) close();
}

void frmMain::cmdStop_Click() { stop_ = true; }

void frmMain::reject() { close(); }

void frmMain::closeEvent(QCloseEvent* event) {
    // The test runs inside the Start click below this one: stop it, and close when it returns.
    if (running_) {
        closeWhenDone_ = true;
        stop_ = true;
        event->ignore();
        return;
    }
    event->accept();
}

}  // namespace speedtest
