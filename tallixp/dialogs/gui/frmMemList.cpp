/*
 * Shows the stored numbers in a list control and passes the chosen one to the display text. The
 * constructor builds the window with built-in texts; the first ShowModal runs Form_Load, which
 * puts in the language's texts and opens the list. Two flags carry the state between showings:
 * loaded_ stops a second load, unloaded_ tells the opener that this object is finished.
 */
#include "tallixp/dialogs/gui/frmMemList.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <exception>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/MemListActions.h"
#include "tallixp/numlist/gui/TP_NumList.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

frmMemList::frmMemList(Global& g, PanelGlobals& panels, QWidget* owner)
    : QDialog(owner),
      g_(g),
      panels_(panels),
      errGo_(std::make_unique<commonkit::TallixErrorsControl>(g.DataFolder)),
      nmlMain_(new TP_NumList(MemListShared(g, panels), this)) {
    setObjectName(QStringLiteral("frmMemList"));
    setWindowTitle(QString::fromUtf8("Список чисел"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(Px(7425), Px(3930));
    nmlMain_->setObjectName(QStringLiteral("nmlMain"));
    nmlMain_->setGeometry(Px(120), Px(120), Px(7215), Px(3255));
    cmdClear_ = MakeButton(this, "cmdClear", 4080, 3480, 975, 375);
    cmdClear_->setText(QString::fromUtf8("Очистить"));
    cmdOK_ = MakeButton(this, "cmdOK", 5160, 3480, 1095, 375);
    cmdOK_->setText(QString::fromUtf8("Вставить"));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_ = MakeButton(this, "cmdCancel", 6360, 3480, 975, 375);
    cmdCancel_->setText(QString::fromUtf8("Отмена"));
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClear_, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Hiding a QDialog ends its exec loop, so a commit in the list closes the window without going
    // through reject, and unloaded_ stays false.
    connect(nmlMain_, &TP_NumList::CommitDone, this, [this] { hide(); });
    ExitApp = [] { QCoreApplication::exit(0); };
    // ExitApp is looked up when the handler runs, so a function assigned after construction is the
    // one called. PastWrite has to come first, as the call after it may end the program.
    errGo_->OnExitApp([this] {
        errGo_->PastWrite();
        if (ExitApp) ExitApp();
    });
}

// Defined here because the unique_ptr needs the complete TallixErrorsControl to delete it, and the
// header only declares that class.
frmMemList::~frmMemList() = default;

void frmMemList::Form_Load() {
    // Set before the work starts, so a load that throws is not tried again on this object.
    loaded_ = true;
    try {
        errGo_->AddHistory("frmMemList: Form_Load");
        const commonkit::StringList* texts = g_.LanguageTable ? g_.LanguageTable->MemList().get() : nullptr;
        setWindowTitle(SectionText(texts, 1, "Список чисел"));
        cmdCancel_->setText(SectionText(texts, 4, "Отмена"));
        cmdOK_->setText(SectionText(texts, 5, "Вставить"));
        cmdClear_->setText(SectionText(texts, 9, "Очистить"));
        OpenMemList(*nmlMain_, g_);
    } catch (const std::exception&) {
        hide();
        ReportLoadError(*errGo_, "frmMemList");
    }
}

void frmMemList::ShowModal() {
    if (!loaded_) {
        Form_Load();
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            // Centred once, so later showings keep the place the user moved it to. On a screen
            // 1920 wide starting at 0, a window 500 wide goes to x = 710; the screen's own origin
            // is added for one that starts elsewhere.
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
    exec();
}

void frmMemList::cmdOK_Click() {
    SaveMemList(*nmlMain_, g_.LanguageTable.get());
    panels_.DisplayText = nmlMain_->Value();
    hide();
    accept();
}

void frmMemList::cmdClear_Click() { AskClearMemList(*nmlMain_, g_.LanguageTable.get()); }

void frmMemList::cmdCancel_Click() { reject(); }

void frmMemList::reject() {
    // The button comes through here as well, so the flag is set in one place, and before the base
    // call ends the modal loop.
    unloaded_ = true;
    QDialog::reject();
}

}  // namespace tallixp
