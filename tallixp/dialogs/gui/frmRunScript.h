#pragma once
// Runs one function of a listed script with arguments typed by hand; OK puts the result on the
// calculator's display.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace commonkit {
class LanguageTable;
}
namespace imagectl {
class XPFrame;
}

namespace tallixp {

class PanelGlobals;

class frmRunScript : public QDialog {
    Q_OBJECT
public:
    frmRunScript(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language);

    // Opens a script's error log; set by the window that owns the dialog.
    std::function<void(const std::string&)> OpenLog;

    void Form_Load();
    void cboScripts_Click();
    void cmdCalc_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void ReportFailure();

    PanelGlobals& panels_;
    commonkit::LanguageTable* language_;
    std::vector<std::string> FunctionNames;
    imagectl::XPFrame* fxpScripts_ = nullptr;
    imagectl::XPFrame* fxpCommands_ = nullptr;
    imagectl::XPFrame* fxpResult_ = nullptr;
    QComboBox* cboScripts_ = nullptr;
    QLineEdit* txtCommand_ = nullptr;
    QLineEdit* txtResult_ = nullptr;
    QPushButton* cmdCalc_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tallixp
