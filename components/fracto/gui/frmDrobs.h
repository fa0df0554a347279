#pragma once
// The fraction wizard, opened modally on a task of the projects window: for a task without
// items it asks how many fractions there are, then each fraction with the operator after it,
// works the chain out and shows the result; OK stores the chain and the result in the task. A
// task that holds items goes straight to its result, worked out on a copy of its items.
#include <QDialog>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "components/fracto/fractions/FractionItem.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace fracto {

struct Program;

class frmDrobs : public QDialog {
    Q_OBJECT
public:
    // task: the index of the current task in project (none outside 1 to Count); cancelled is set
    // when the wizard ends with Cancel.
    frmDrobs(Program& program, FractionsCollection& project, std::size_t task, bool& cancelled, QWidget* owner);

    void Form_Load();
    void Form_Activate();
    void cmdForward_Click();
    void cmdBack_Click();
    void cmdFinish_Click();
    void cmdCancel_Click();

    // The page shown: 0 the count page, 1 to N the fraction pages, N + 1 the result page.
    int Page() const { return page_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct PageValues {
        std::string up, down, op;
        bool stored = false;
    };
    std::string Text(long long n) const;
    void ShowPage(int k);
    // Whether both boxes of the page hold a number (written back with "." as the point); a box
    // that does not is named in a message and takes the focus.
    bool PageHoldsNumbers();
    void StorePage();
    bool LoadPrimes();
    void Finish();
    // title: an item of the section, 0 for the error title.
    void Tell(long long text, const std::string& detail = {}, long long title = 0);

    Program& p_;
    FractionsCollection& project_;
    std::size_t task_;
    bool& cancelled_;
    bool activated_ = false;
    bool finished_ = false;  // the result page holds a result that OK stores
    bool fromItems_ = false;
    bool failed_ = false;    // the chain could not be worked out: OK only closes
    int page_ = 0;
    int count_ = 0;
    std::map<int, PageValues> pages_;
    FractionItem working_;
    std::vector<std::string> entered_;

    QLabel *lblInfoBegin_, *lblDrobName_, *lblResult_;
    QLineEdit *txtDrobCount_, *txtDrobUp_, *txtDrobDown_, *txtResultUp_, *txtResultDown_, *txtFractionResult_;
    QCheckBox* chkToMinimum_;
    QComboBox* cboTypeAct_;
    QFrame *fraDrobIs_, *fraDrobFinish_, *fraProgress_;
    QProgressBar* pbrMain_;
    QPushButton *cmdCancel_, *cmdBack_, *cmdForward_, *cmdFinish_;
};

}  // namespace fracto
