#pragma once
// The example plug-in's window: the power typed, the result computed on the road the engine's
// number type chooses (with progress and Stop on the exact road), and handed to the calculator.
#include <QDialog>
#include <memory>

#include "commonkit/strings/StringList.h"
#include "numcore/engine/NumCore.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace commonkit {
class Registries;
}

namespace sampleplug {

class frmMain : public QDialog {
    Q_OBJECT
public:
    explicit frmMain(std::shared_ptr<commonkit::Registries> settings = nullptr, QWidget* parent = nullptr);
    ~frmMain() override;

    void Form_Load();
    void cmdCalc_Click();
    void cmdStop_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void tmrMain_Timer();

    bool Calculating() const { return calculating_; }
    numcore::NumCore* Engine() { return func_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QString Text(long long n, const char* fallback) const;
    bool HandBack();
    void SetCalculating(bool on);

    std::shared_ptr<commonkit::Registries> settings_;
    std::unique_ptr<numcore::NumCore> func_;
    commonkit::StringList texts_;
    bool calculating_ = false;
    bool closeWhenDone_ = false;

    QGroupBox* fraDegree_;
    QLineEdit* txtDegree_;
    QLabel* lblProgress_;
    QPushButton* cmdStop_;
    QPushButton* cmdCalc_;
    QProgressBar* prbMain_;
    QGroupBox* frmResult_;
    QLineEdit* txtResult_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
    QTimer* tmrMain_;
};

}  // namespace sampleplug
