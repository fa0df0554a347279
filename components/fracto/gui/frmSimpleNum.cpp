/*
 * Collects a limit and an output file, finds the primes up to that limit and writes them as text,
 * with the progress shown in the window. Form_Load replaces the constructor's built-in captions
 * with the language section's texts. cmdGenerate_Click checks the input and hands the limit to
 * SimpleNum, which runs the search inside the click handler. The search reports back through
 * ShowPass, and events are let through during the run so that the window can repaint.
 */
#include "components/fracto/gui/frmSimpleNum.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <new>

#include "components/fracto/app/Program.h"
#include "components/fracto/primes/SimpleNum.h"
#include "components/shared/gui/ButtonText.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/PlacedControl.h"
#include "platform/Conversions.h"
#include "platform/EventLoop.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"
#include "platform/gui/QtText.h"

namespace fracto {

namespace {

using platform::toQt;
// Texts of the window's language section.
enum Item : long long {
    // These numbers index the language section directly, so they must agree with its item order.
    // Items 6 and 7 have no name here because ShowPass reaches them by counting on from
    // kPassFirst.
    kCaption = 1, kFileFrame = 2, kLimitFrame = 3, kGenerate = 4, kPassFirst = 5, kDone = 8, kSaveTitle = 9,
    kSaveFilter = 10, kBadLimit = 11, kErrorTitle = 12, kNoMemory = 13, kCannotWrite = 14, kFillInLimit = 15,
};

}  // namespace

frmSimpleNum::frmSimpleNum(Program& program, QWidget* parent) : QWidget(parent), p_(program) {
    ChooseSaveFile = CommonChooser(this, true);
    components::FixedWindow(*this, "frmSimpleNum", 5745, 2325);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Генератор простых чисел");
    using components::PlacedControl;
    fraSimpleNumFile_ = PlacedControl<QGroupBox>(this, "fraSimpleNumFile", 120, 60, 5505, 735);
    fraSimpleNumFile_->setTitle("Сгенерированные простые числа будут записаны в файл");
    txtSimpleNumFile_ = PlacedControl<QLineEdit>(fraSimpleNumFile_, "txtSimpleNumFile", 120, 300, 4065, 330);
    cmdBrowse_ = PlacedControl<QPushButton>(fraSimpleNumFile_, "cmdBrowse", 4290, 285, 1095, 360);
    cmdBrowse_->setText("Обзор");
    fraSimpleNum_ = PlacedControl<QGroupBox>(this, "fraSimpleNum", 120, 855, 5505, 735);
    fraSimpleNum_->setTitle("Генерировать до этого максимального числа");
    txtSimpleNum_ = PlacedControl<QLineEdit>(fraSimpleNum_, "txtSimpleNum", 120, 300, 5265, 330);
    lblEtap_ = PlacedControl<QLabel>(this, "lblEtap", 120, 1710, 3900, 360);
    QFont bold = lblEtap_->font();
    bold.setBold(true);
    bold.setPointSize(12);
    lblEtap_->setFont(bold);
    cmdGenerate_ = PlacedControl<QPushButton>(this, "cmdGenerate", 4170, 1665, 1455, 405);
    cmdGenerate_->setText("Генерировать!");
    cmdGenerate_->setDefault(true);
    pbrMain_ = PlacedControl<QProgressBar>(this, "pbrMain", 120, 2130, 5505, 135);
    // The scale is tenths of a percent, which ShowPass relies on when it divides by 10 for the
    // title.
    pbrMain_->setRange(0, 1000);
    pbrMain_->setValue(0);
    pbrMain_->setTextVisible(false);
    components::CentreOnScreen(*this);

    connect(cmdBrowse_, &QPushButton::clicked, this, &frmSimpleNum::cmdBrowse_Click);
    connect(cmdGenerate_, &QPushButton::clicked, this, &frmSimpleNum::cmdGenerate_Click);
}

std::string frmSimpleNum::Text(long long n) const { return p_.Language.SimpleNum()->Item(n); }

void frmSimpleNum::Form_Load() {
    setWindowTitle(toQt(Text(kCaption)));
    fraSimpleNumFile_->setTitle(toQt(Text(kFileFrame)));
    fraSimpleNum_->setTitle(toQt(Text(kLimitFrame)));
    cmdGenerate_->setText(toQt(Text(kGenerate)));
    cmdBrowse_->setText(toQt(p_.Language.Buttons()->Item(4)));
    // RULED: wider than the design's 1455 twips where the caption needs it («Генерировать!» is cut).
    components::WidenToText(*cmdGenerate_);
}

void frmSimpleNum::closeEvent(QCloseEvent* e) {
    p_.FlushTrace();
    QWidget::closeEvent(e);
}

// An empty answer means the dialog was cancelled; the path already in the box then stays.
void frmSimpleNum::cmdBrowse_Click() {
    const std::string file = ChooseSaveFile(Text(kSaveTitle), Text(kSaveFilter), p_.LastFolder);
    if (!file.empty()) txtSimpleNumFile_->setText(toQt(file));
}

// The detail, such as a file name, goes on a line of its own; without one no line break is added.
void frmSimpleNum::Fail(long long text, const std::string& detail) {
    platform::ShowMessage(Text(text) + (detail.empty() ? "" : "\r\n" + detail), Text(kErrorTitle),
                          platform::MessageButtons::OK, platform::MessageIcon::Critical);
}

void frmSimpleNum::Refuse(const std::string& text) {
    platform::ShowMessage(text, Text(kErrorTitle), platform::MessageButtons::OK, platform::MessageIcon::Warning);
    txtSimpleNum_->setFocus();
}

// Both checks come before the controls are disabled, so a refusal can return early and Refuse can
// focus an enabled box.
void frmSimpleNum::cmdGenerate_Click() {
    const std::string limit = txtSimpleNum_->text().toStdString();
    // Trimming serves only this test for blank input; the limit goes on to ReadPrimeLimit as
    // typed.
    if (QString::fromStdString(limit).trimmed().isEmpty()) {
        std::string text = Text(kFillInLimit);
        // The message may name the box through %1, filled with the frame's caption; a text without
        // the mark is shown unchanged.
        if (const std::size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, Text(kLimitFrame));
        Refuse(text);
        return;
    }
    if (!ReadPrimeLimit(limit).ok) {
        Refuse(Text(kBadLimit));
        return;
    }
    // Events are handled during the run, so an enabled Generate button could start a second run
    // inside the first.
    for (QWidget* w : std::initializer_list<QWidget*>{txtSimpleNum_, txtSimpleNumFile_, cmdGenerate_})
        w->setEnabled(false);
    // Without a file the save dialog comes back; cancelling it ends the command.
    if (txtSimpleNumFile_->text().isEmpty()) cmdBrowse_Click();
    // The box is tested again because the dialog above may have been cancelled.
    if (!txtSimpleNumFile_->text().isEmpty()) SimpleNum(limit);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSimpleNum_, txtSimpleNumFile_, cmdGenerate_})
        w->setEnabled(true);
}

// Passes count from 1: pass 2 shows item 5 + 2 - 1 = 6. The label changes only when the pass does,
// and the yield lets it be painted before the work goes on. A value of 375 stands for 37.5% in the
// title.
void frmSimpleNum::ShowPass(int pass, int value) {
    if (pass != pass_) {
        pass_ = pass;
        lblEtap_->setText(toQt(Text(kPassFirst + pass - 1)));
        platform::YieldToEvents();
    }
    pbrMain_->setValue(value);
    setWindowTitle(toQt(Text(kCaption) + ": " + platform::FormatSingle(value / 10.0) + "%"));
}

void frmSimpleNum::SimpleNum(const std::string& limitText) {
    PrimeProgress progress;
    progress.show = [this](int pass, int value) { ShowPass(pass, value); };
    progress.yield = [] { platform::YieldToEvents(); };
    // No pass has number 0, so the first report of every run sets the label, even after an earlier
    // run that ended on the same pass.
    pass_ = 0;
    // Copied before the search starts, so a change to the box while events are handled cannot
    // redirect the output.
    const std::string file = txtSimpleNumFile_->text().toStdString();
    bool written = false;
    try {
        // The arguments are evaluated first: the search and the complete text are finished in
        // memory before the file is touched. Running out of memory there leaves an existing file
        // as it was.
        written = platform::WriteFileAtomic(file, PrimesFileText(FindPrimes(ReadPrimeLimit(limitText), progress), progress));
    } catch (const std::bad_alloc&) {
        lblEtap_->clear();
        setWindowTitle(toQt(Text(kCaption)));
        Fail(kNoMemory);
        return;
    }
    // The running pass and percentage are cleared before either message, so they don't stand
    // behind it as if work went on.
    lblEtap_->clear();
    setWindowTitle(toQt(Text(kCaption)));
    if (!written) {
        Fail(kCannotWrite, file);
        return;
    }
    // The box has no title text of its own: it bears the window's, not the program's name.
    platform::ShowMessage(Text(kDone), Text(kCaption), platform::MessageButtons::OK, platform::MessageIcon::Information);
}

}  // namespace fracto
