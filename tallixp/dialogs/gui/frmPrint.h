#pragma once
// The print dialog: the user ticks the display number, its parameters and the action history;
// every two seconds the document is built again from the ticks so that the page label shows the
// page count of the current choice. Print sends the last build to the printer (or, with no
// printer installed, to a PDF file the user names); Cancel discards it.
#include <QDialog>
#include <QFont>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTimer;

namespace commonkit {
class LanguageTable;
class StringList;
}  // namespace commonkit

namespace tallixp {

// The file a PDF print writes: the name as typed, with ".pdf" added when it has another
// extension or none.
std::string PdfFileName(std::string typed);
// Where the PDF save dialog opens: the user's documents folder, else the data folder.
QString PdfFolder();

class frmPrint : public QDialog {
    Q_OBJECT
public:
    frmPrint(QWidget* owner, std::string displayText, std::shared_ptr<commonkit::StringList> history,
             commonkit::LanguageTable* language);
    ~frmPrint() override;

    // The PDF file to print to when no printer exists; empty cancels. Set by tests.
    std::function<std::string(const QString& title)> SavePdfDialog;
    // True where the system has a printer; replaced by tests.
    std::function<bool()> PrinterPresent;

    void Form_Load();
    void tmrMain_Timer();
    void cmdOptions_Click();
    void cmdFont_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

    const std::vector<std::string>& Lines() const { return lines_; }
    int PageCount() const { return pages_; }
    QPrinter& Printer() { return *printer_; }
    // The font the document is printed in (the printer font).
    QFont& PrintFont();

private:
    QString Text(int index, const char* fallback) const;
    QString Button(int index, const char* fallback) const;
    void Fail(const std::string& detail);
    // The page label with that count.
    void ShowPages(int pages);

    std::string display_;
    std::shared_ptr<commonkit::StringList> history_;
    commonkit::LanguageTable* language_;
    std::unique_ptr<QPrinter> printer_;
    QTextDocument doc_;
    std::vector<std::string> lines_;
    bool built_ = false;
    int pages_ = 0;

    QLabel* lblPages_ = nullptr;
    QLabel* lblWhatPrint_ = nullptr;
    QCheckBox* chkNumber_ = nullptr;
    QCheckBox* chkHistoryCalc_ = nullptr;
    QCheckBox* chkNumParams_ = nullptr;
    QPushButton* cmdOptions_ = nullptr;
    QPushButton* cmdFont_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QTimer* tmrMain_ = nullptr;
};

}  // namespace tallixp
