#pragma once
// The speed test's window: the number of runs, Start and Stop, the progress of a run, the score
// and the processor estimate.
#include <QDialog>
#include <memory>
#include <optional>

#include "commonkit/strings/StringList.h"
#include "components/benchmark/speed/SpeedTest.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace commonkit {
class Registries;
}
namespace numcore {
class EquationCalc;
class NumCore;
}  // namespace numcore

namespace speedtest {

class frmMain : public QDialog {
    Q_OBJECT
public:
    explicit frmMain(std::shared_ptr<commonkit::Registries> settings = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    // Loads test.xml from `testFile` (the program's own when empty).
    void Form_Load(const std::filesystem::path& testFile = {});
    void cmdStart_Click();
    void cmdStop_Click();

    bool Running() const { return running_; }
    // The clock of the runs (tests drive it); steady_clock unless set.
    std::function<double()> Clock;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QString Text(long long n, const char* fallback) const;
    void SetRunning(bool on);

    std::shared_ptr<commonkit::Registries> settings_;
    commonkit::StringList texts_;
    std::optional<TestDefinition> test_;
    std::unique_ptr<numcore::EquationCalc> calc_;
    std::unique_ptr<numcore::NumCore> engine_;
    bool stop_ = false;
    bool running_ = false;
    bool closeWhenDone_ = false;

    QGroupBox* fraOptions_;
    QLabel* lblCount_;
    QLineEdit* txtCount_;
    QPushButton* cmdStop_;
    QPushButton* cmdStart_;
    QProgressBar* prbMain_;
    QLabel* lblInfo_;
    QLabel* lblIsIt_;
    QLabel* lblUnits_;
    QLabel* lblProcessor_;
};

}  // namespace speedtest
