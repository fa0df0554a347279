#pragma once
// The attribute dialog of the XML editor: a name and a value, added or edited.
#include <QDialog>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mathtools {

struct Program;

// What the editor hands to the dialog and takes back.
struct AttrExchange {
    std::string AttrName;
    std::string AttrValue;
    bool AttrEditMode = false;
    bool AttrAccepted = false;
};

class frmXMLVariables : public QDialog {
    Q_OBJECT
public:
    frmXMLVariables(Program& program, AttrExchange& exchange, QWidget* parent = nullptr);

    void Form_Load();
    void txtName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    void FitTitle();
    Program& p_;
    AttrExchange& x_;
    QGroupBox* fraXMLVariable_;
    QLabel *lblName_, *lblValue_;
    QLineEdit *txtName_, *txtValue_;
    QPushButton *cmdOK_, *cmdCancel_;
};

}  // namespace mathtools
