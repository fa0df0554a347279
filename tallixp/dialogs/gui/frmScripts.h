#pragma once
// The editor of the script-function list: adds a script through the script loader (a script
// that does not load is reported and not added), removes a row after asking, and writes the list
// on OK.
#include <QDialog>
#include <functional>
#include <string>

class QGroupBox;
class QPushButton;
class QTreeWidget;

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class PanelGlobals;

class frmScripts : public QDialog {
    Q_OBJECT
public:
    frmScripts(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language,
               std::string scriptsFolder);

    // Asks for a script file (title, filter, folder); empty when cancelled. Replaced by tests.
    std::function<std::string(const QString&, const QString&, const QString&)> OpenScriptDialog;

    void Form_Load();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QTreeWidget* List() const { return lvwScripts_; }

private:
    PanelGlobals& panels_;
    commonkit::LanguageTable* language_;
    std::string scriptsFolder_;
    QGroupBox* fraScripts_ = nullptr;
    QTreeWidget* lvwScripts_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tallixp
