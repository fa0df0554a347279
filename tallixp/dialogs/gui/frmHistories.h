#pragma once
// Calculation histories: shows the panel's action history, saves it to a history file (with the
// display's result when asked) and loads one back; OK hands a loaded history to the panel.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace commonkit {
class LanguageTable;
}

namespace tallixp {

class GroupPanel;
class PanelGlobals;

class frmHistories : public QDialog {
    Q_OBJECT
public:
    frmHistories(QWidget* owner, PanelGlobals& panels, GroupPanel* panel, commonkit::LanguageTable* language,
                 std::string startFolder);

    // File dialogs (title, filter, folder); empty when cancelled. Replaced by tests.
    std::function<std::string(const QString&, const QString&, const QString&)> OpenHistoryDialog;
    std::function<std::string(const QString&, const QString&, const QString&)> SaveHistoryDialog;

    void Form_Load();
    void cmdSave_Click();
    void cmdLoad_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    std::vector<std::string> PanelHistory() const;
    QString Filter(int line) const;
    void Problem(const char* key, const char* fallback, const std::string& path);

    PanelGlobals& panels_;
    GroupPanel* panel_;
    commonkit::LanguageTable* language_;
    std::string startFolder_;
    std::optional<std::vector<std::string>> loaded_;
    QLabel* lblInfo_ = nullptr;
    QLabel* lblFile_ = nullptr;
    QLineEdit* txtFile_ = nullptr;
    QCheckBox* chkWithResult_ = nullptr;
    QPushButton* cmdLoad_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPlainTextEdit* txtActionHistory_ = nullptr;
};

}  // namespace tallixp
