#pragma once
// The tariff editor: the list of tariffs, the calculator's current tariff, adding, editing and
// deleting tariffs, and a tariff written to or read from a tariff file.
#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;

namespace fracto {

struct TarifSession;

class frmEditTarif : public QDialog {
    Q_OBJECT
public:
    frmEditTarif(TarifSession& session, QWidget* owner);

    void Form_Load();
    void cmdAddTarif_Click();
    void cmdEditTarif_Click();
    void cmdDeleteTarif_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void mnuOpen_Click();
    void mnuSave_Click();

private:
    void SetCaptions();
    void EnableList(bool on);
    void FillLists();
    // The tariff dialog in the given mode; true after its OK.
    bool TarifDialog(const char* mode);
    std::string Text(long long n) const;

    TarifSession& s_;
    QMenuBar* menu_;
    QMenu* mnuTarif_;
    QAction *mnuOpen_, *mnuSave_, *mnuR1_, *mnuExit_;
    QGroupBox *fraCurrentTarif_, *fraIsTarifs_;
    QComboBox* cboCurrentTarif_;
    QListWidget* lstIsTarifs_;
    QPushButton *cmdAddTarif_, *cmdDeleteTarif_, *cmdEditTarif_, *cmdOK_, *cmdCancel_;
};

}  // namespace fracto
