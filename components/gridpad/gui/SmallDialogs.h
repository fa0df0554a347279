#pragma once
// The table editor's four small modal dialogs: adding a column, creating a database, the table
// options and the login asked for before a database is opened.
#include <QDialog>
#include <filesystem>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gridpad {

struct Program;

class frmAddField : public QDialog {
    Q_OBJECT
public:
    frmAddField(QWidget* owner, Program& program);
    void Form_Load();
    void txtName_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& program_;
    QLabel *lblName_, *lblType_;
    QLineEdit* txtName_;
    QComboBox* cboType_;
    QPushButton *cmdOK_, *cmdCancel_;
};

class frmNewDataBase : public QDialog {
    Q_OBJECT
public:
    frmNewDataBase(QWidget* owner, Program& program);
    void Form_Load();
    void txt_Change();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& program_;
    QLabel *lblName_, *lblFile_;
    QLineEdit *txtName_, *txtFile_;
    QPushButton *cmdBrowse_, *cmdOK_, *cmdCancel_;
    // The file the save dialog gave, whose replacement that dialog has already confirmed.
    QString browsed_;
};

class frmTableOptions : public QDialog {
    Q_OBJECT
public:
    frmTableOptions(QWidget* owner, Program& program);
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    Program& program_;
    QGroupBox *fraRazd_, *fraDB_;
    QLabel* lblRazd_;
    QLineEdit* txtRazd_;
    QCheckBox* chkLogin_;
    QPushButton *cmdOK_, *cmdCancel_;
};

// The OK and Cancel buttons of a dialog at their places, captioned from the Buttons texts.
void OkCancel(QDialog* d, Program& p, QPushButton*& ok, QPushButton*& cancel, QRect okPlace, QRect cancelPlace);

// Where the working database of an Access file goes: a save dialog that proposes offered.
// None when cancelled. (An existing file is asked about by the table model.)
std::optional<std::filesystem::path> AskWorkingCopy(QWidget* owner, Program& program,
                                                    const std::filesystem::path& offered);

}  // namespace gridpad
