/*
 * Prints the displayed number, its parameters and the calculation history, as ticked by the user.
 * A timer rebuilds the text document every two seconds from the check boxes, the history and the
 * font, and updates the page count; Print sends the document as it was last built. Each dialog
 * works on its own printer object, while the printer name, page layout and font are shared by all
 * dialogs of the program run. If no printer is installed, the output goes to a PDF file the user
 * names. A failed print is logged and reported, and the dialog stays open.
 */
#include "tallixp/dialogs/gui/frmPrint.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringList.h"
#include "platform/Folders.h"
#include "platform/LogSink.h"
#include "platform/MessageSink.h"
#include "tallixp/dialogs/PrintText.h"
#include "tallixp/dialogs/gui/DialogTexts.h"

namespace tallixp {

namespace {

// The printer and its font live as long as the program: a choice made in the printer or the
// font dialog holds for the next print.
struct ProgramPrinter {
    QPrinter printer{QPrinter::HighResolution};
    QFont font{QStringLiteral("Tahoma"), 10};
};

ProgramPrinter& Shared() {
    // Built at the first call and not at program start, because a QPrinter needs the application
    // object to exist already.
    static ProgramPrinter p;
    return p;
}

}  // namespace

// Makes sure the name ends in .pdf, whatever the case: "Report.PDF" stays as it is, "report"
// becomes "report.pdf", and "report.v2" becomes "report.v2.pdf", because an extension of another
// kind is kept as part of the name.
std::string PdfFileName(std::string typed) {
    const std::filesystem::path name(typed);
    std::string ext = name.extension().string();
    // The unsigned char matters: tolower is undefined for negative values, which plain chars of
    // non-ASCII text can have.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != ".pdf") typed += ".pdf";
    return typed;
}

QString PdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, so it is checked on disk; the program's
    // data folder is the fallback.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QString::fromStdString(platform::DataDir().string());
}

// The number is the dialog's own copy, fixed at opening. The history is shared with its other
// holders and read anew at each tick, so lines added meanwhile get into the printout.
frmPrint::frmPrint(QWidget* owner, std::string displayText, std::shared_ptr<commonkit::StringList> history,
                   commonkit::LanguageTable* language)
    : QDialog(owner), display_(std::move(displayText)), history_(std::move(history)), language_(language) {
    setObjectName(QStringLiteral("frmPrint"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(5970), Px(2430));
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The program's printer settings, copied in; a print to a file never sticks to the next one.
    printer_->setPrinterName(Shared().printer.printerName());
    printer_->setPageLayout(Shared().printer.pageLayout());

    lblPages_ = MakeLabel(this, "lblPages", 2880, 120, 2655, 255);
    lblWhatPrint_ = MakeLabel(this, "lblWhatPrint", 240, 480, 2055, 255);
    auto check = [this](const char* name, int y, int w) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(Px(240), Px(y), Px(w), Px(255));
        return c;
    };
    chkNumber_ = check("chkNumber", 840, 2535);
    chkHistoryCalc_ = check("chkHistoryCalc", 1200, 2895);
    chkNumParams_ = check("chkNumParams", 1560, 2895);
    cmdOptions_ = MakeButton(this, "cmdOptions", 4080, 600, 1815, 375);
    cmdFont_ = MakeButton(this, "cmdFont", 4080, 1080, 1815, 375);
    cmdPrint_ = MakeButton(this, "cmdPrint", 2400, 1920, 1695, 375);
    cmdCancel_ = MakeButton(this, "cmdCancel", 4200, 1920, 1695, 375);
    cmdPrint_->setDefault(true);
    connect(cmdOptions_, &QPushButton::clicked, this, [this] { cmdOptions_Click(); });
    connect(cmdFont_, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    connect(cmdPrint_, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Both functions are members and are called through them at print time, so others can be put
    // in their place after construction.
    PrinterPresent = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    SavePdfDialog = [this](const QString& title) {
        QFileDialog dialog(this, title, PdfFolder(), QStringLiteral("PDF (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog itself adds the extension, so its question about replacing a file names the
        // file that is written.
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // Cancelling and an empty selection both come back as an empty string, which
        // cmdPrint_Click takes as a withdrawn print.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().constFirst().toStdString();
    };

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    // A changed check box or font therefore shows in the page count up to two seconds later.
    tmrMain_->setInterval(2000);
    connect(tmrMain_, &QTimer::timeout, this, [this] { tmrMain_Timer(); });
    Form_Load();
    tmrMain_->start();
}

frmPrint::~frmPrint() = default;

// Returns the shared font itself, not a copy; assigning to the result changes it for later dialogs
// too.
QFont& frmPrint::PrintFont() { return Shared().font; }

QString frmPrint::Text(int index, const char* fallback) const {
    return SectionText(language_ ? language_->Printing().get() : nullptr, index, fallback);
}

QString frmPrint::Button(int index, const char* fallback) const {
    return SectionText(language_ ? language_->Buttons().get() : nullptr, index, fallback);
}

void frmPrint::Form_Load() {
    setWindowTitle(Text(1, "Print"));
    // Zero stands until the first tick has built the document.
    ShowPages(0);
    lblWhatPrint_->setText(Text(3, "Print:"));
    chkNumber_->setText(Text(4, "Number"));
    chkHistoryCalc_->setText(Text(5, "Calculation history"));
    chkNumParams_->setText(Text(6, "Number parameters"));
    cmdOptions_->setText(Button(9, "Options"));
    cmdFont_->setText(Button(8, "Font"));
    cmdPrint_->setText(Text(7, "Print"));
    cmdCancel_->setText(Button(2, "Cancel"));
}

void frmPrint::Fail(const std::string& detail) {
    // The message box runs its own event loop, in which the timer would go on rebuilding the
    // document behind it, so the timer is stopped first.
    tmrMain_->stop();
    platform::LogProblem("frmPrint", detail);
    platform::ShowMessage(commonkit::TableMessageIn(language_, "print_failed", "Print",
                                                    "The document could not be printed:\n%1", {detail},
                                                    platform::MessageButtons::OK, platform::MessageIcon::Critical));
}

void frmPrint::tmrMain_Timer() {
    PrintChoice choice;
    choice.Number = chkNumber_->isChecked();
    choice.NumParams = chkNumParams_->isChecked();
    choice.History = chkHistoryCalc_->isChecked();
    QFont& font = PrintFont();
    // RULED: the printout's headings are the user's language's, as every text a user reads.
    const PrintHeadings english;
    // The built-in heading is the fallback for its entry in the language table. The pointer from
    // c_str stays valid because the object english lives until the end of the method.
    const auto heading = [this](int index, const std::string& fallback) {
        return Text(index, fallback.c_str()).toStdString();
    };
    // The values are matched to the fields by position, so the order here must follow the order of
    // declaration in PrintHeadings.
    const PrintHeadings headings{heading(8, english.Number),       heading(9, english.NumParams),
                                 heading(10, english.Count),       heading(11, english.IntegerCount),
                                 heading(12, english.FractionCount), heading(13, english.Mantissa),
                                 heading(14, english.History)};
    // The line width is derived from the font size, so choosing another font rebuilds the lines
    // themselves, not just their look.
    lines_ = PrintLines(display_, choice, history_.get(), PrintLineWidth(font.pointSizeF()), headings);
    QStringList text;
    for (const std::string& line : lines_) text << QString::fromStdString(line);
    doc_.clear();
    doc_.setDefaultFont(font);
    doc_.setPlainText(text.join(QChar('\n')));
    const QSizeF page = printer_->pageLayout().paintRectPoints().size();
    // An invalid or empty printable area is ignored, and the document keeps the page size it had.
    if (page.isValid() && !page.isEmpty()) doc_.setPageSize(page);
    // The count shown after a build is at least 1, even for an empty document.
    pages_ = std::max(1, doc_.pageCount());
    built_ = true;
    ShowPages(pages_);
}

void frmPrint::ShowPages(int pages) {
    QString label = Text(2, "Pages: %n");
    // With 3 pages the built-in text becomes "Pages: 3". A translation without %n is shown without
    // a number.
    label.replace(QStringLiteral("%n"), QString::number(pages));
    lblPages_->setText(label);
}

void frmPrint::cmdOptions_Click() {
    // The dialog changes printer_ directly. Only the name and the layout are copied to the shared
    // printer, and only after OK, so an output file chosen here remains with this dialog.
    QPrintDialog dialog(printer_.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    Shared().printer.setPrinterName(printer_->printerName());
    Shared().printer.setPageLayout(printer_->pageLayout());
}

void frmPrint::cmdFont_Click() {
    bool ok = false;
    QFont& font = PrintFont();
    const QFont chosen = QFontDialog::getFont(&ok, font, this, Button(8, "Font"));
    // font is a reference to the shared one, so this assignment is what the next tick picks up; a
    // cancelled dialog leaves it alone.
    if (ok) font = chosen;
}

void frmPrint::cmdPrint_Click() {
    // Nothing is built before the first tick, so nothing is sent.
    if (!built_) {
        accept();
        return;
    }
    try {
        // A file name set in the options dialog means the user already chose to print to a file,
        // so no printer is needed and the PDF question is skipped.
        if (printer_->outputFileName().isEmpty() && !PrinterPresent()) {
            const platform::Message note = commonkit::TableMessageIn(
                language_, "print_topdf", "Print", "No printer is installed. The document is saved as a PDF file.", {},
                platform::MessageButtons::OK, platform::MessageIcon::Information);
            platform::ShowMessage(note);
            const std::string file = SavePdfDialog ? SavePdfDialog(QString::fromStdString(note.title)) : std::string();
            // Withdrawing here leaves printer_ unchanged and the dialog open, so the user can try
            // again.
            if (file.empty()) return;
            printer_->setOutputFormat(QPrinter::PdfFormat);
            // The default chooser already adds the extension; PdfFileName covers a replaced
            // SavePdfDialog that returns a bare name.
            printer_->setOutputFileName(QString::fromStdString(PdfFileName(file)));
        }
        doc_.print(printer_.get());
        // Not every failure arrives as an exception, so the printer's state is checked as well.
        // The message names the output file if there is one, otherwise the printer.
        if (printer_->printerState() == QPrinter::Error) {
            Fail(printer_->outputFileName().isEmpty() ? printer_->printerName().toStdString()
                                                      : printer_->outputFileName().toStdString());
            return;
        }
    } catch (const std::exception& e) {
        Fail(e.what());
        return;
    }
    accept();
}

void frmPrint::cmdCancel_Click() { reject(); }

}  // namespace tallixp
