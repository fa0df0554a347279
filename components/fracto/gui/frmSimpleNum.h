#pragma once
// The prime generator ("/gs"): every prime up to a typed limit, written to a chosen text file
// (1 first, then the primes), with the running pass and its progress shown.
#include <QWidget>

#include "components/fracto/gui/FileChooser.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace fracto {

struct Program;

class frmSimpleNum : public QWidget {
    Q_OBJECT
public:
    explicit frmSimpleNum(Program& program, QWidget* parent = nullptr);

    void Form_Load();
    void cmdBrowse_Click();
    void cmdGenerate_Click();

    // The save dialog, which tests replace.
    FileChooser ChooseSaveFile;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::string Text(long long n) const;
    void ShowPass(int pass, int value);
    void SimpleNum(const std::string& limitText);
    void Fail(long long text, const std::string& detail = {});
    // Refused input: told with the warning icon, the limit box gets the focus.
    void Refuse(const std::string& text);

    Program& p_;
    QGroupBox *fraSimpleNumFile_, *fraSimpleNum_;
    QLineEdit *txtSimpleNumFile_, *txtSimpleNum_;
    QPushButton *cmdBrowse_, *cmdGenerate_;
    QLabel* lblEtap_;
    QProgressBar* pbrMain_;
    int pass_ = 0;
};

}  // namespace fracto
