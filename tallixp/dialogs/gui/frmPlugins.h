#pragma once
// The plug-ins registered for the user: install one from its install file (after the user
// confirms), remove one from the list, start one.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tallixp/dialogs/PluginList.h"

class QPushButton;
class QTreeWidget;

namespace commonkit {
class LanguageTable;
class Registries;
}  // namespace commonkit

namespace tallixp {

class Launcher;

class frmPlugins : public QDialog {
    Q_OBJECT
public:
    frmPlugins(QWidget* owner, commonkit::Registries& reg, Launcher& launcher, commonkit::LanguageTable* language,
               std::string pluginFolder);

    // Asks for an install file (title, filter, folder); empty when cancelled. Replaced by tests.
    std::function<std::string(const QString&, const QString&, const QString&)> OpenInstallDialog;

    void Form_Load();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdExecute_Click();
    void cmdOK_Click();

    QTreeWidget* List() const { return lvwPlugins_; }
    const std::vector<PluginRow>& Rows() const { return rows_; }

private:
    void AddRow(const PluginRow& row);
    int SelectedRow() const;

    commonkit::Registries& reg_;
    Launcher& launcher_;
    commonkit::LanguageTable* language_;
    std::string pluginFolder_;
    std::vector<PluginRow> rows_;
    QTreeWidget* lvwPlugins_ = nullptr;
    QPushButton* cmdAdd_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdExecute_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

}  // namespace tallixp
