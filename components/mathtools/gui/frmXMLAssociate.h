#pragma once
// The association dialog of the XML editor: extensions whose files the desktop offers to open
// in the editor, and the list of those associated so far.
#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace mathtools {

struct Program;
class XmlAssociation;

class frmXMLAssociate : public QDialog {
    Q_OBJECT
public:
    frmXMLAssociate(Program& program, XmlAssociation& association, QWidget* parent = nullptr);

    void Form_Load();
    void cmdAdd_Click();
    void cmdOK_Click();

private:
    Program& p_;
    XmlAssociation& association_;
    QLabel* lblNew_;
    QLineEdit* txtNew_;
    QPushButton *cmdAdd_, *cmdOK_;
    QGroupBox* frame_;
    QListWidget* lstList_;
};

// The association of the running program in the user's folders, with the shared MIME database.
std::unique_ptr<XmlAssociation> UserXmlAssociation(Program& program);

}  // namespace mathtools
