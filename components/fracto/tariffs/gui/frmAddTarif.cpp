/*
 * Edits one tariff held in the session's CurrentTarif, through three pages built alike. The caller
 * sets the edit mode and the tariff's name, calls Form_Load, shows the dialog modally and then
 * reads RetValue. Each list row stands for the band or date one position higher in the tariff, so
 * list and tariff are changed together. Bands are typed in a second window, which hands its
 * outcome back through the session while this dialog is hidden. Nothing goes to the book before
 * OK.
 */
#include "components/fracto/tariffs/gui/frmAddTarif.h"

#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "commonkit/lang/MessageItem.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/gui/ShowFrame.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/frmNewTarif.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/MessageSink.h"

namespace fracto {

namespace {

using components::PlacedChild;

// Builds the object names of a page: "lstTimeTarif" with "NW" gives "lstTimeTarifNW", and the
// empty suffix leaves the first page's names bare.
std::string Name(const char* base, const char* suffix) { return std::string(base) + suffix; }

}  // namespace

// A missing message still asks, with blank text and title. Whatever is answered other than Yes
// counts as No.
bool frmAddTarif::Ask(const char* key) {
    const auto message = s_.program.Language.AddTarifMessages()->Item(key);
    return platform::ShowMessage(message ? message->TextMessage() : "", message ? message->Title() : "",
                                 platform::MessageButtons::YesNo,
                                 platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
}

std::string frmAddTarif::AskDate() {
    // This message's title is the prompt and its text the window title.
    const auto message = s_.program.Language.AddTarifMessages()->Item("Holyday");
    return s_.InputBox(message ? message->Title() : "", message ? message->TextMessage() : "").value_or(std::string());
}

frmAddTarif::frmAddTarif(TarifSession& session, QWidget* owner) : QDialog(owner), s_(session) {
    setObjectName("frmAddTarif");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(560, 332);
    tabMain_ = PlacedChild<QTabBar>(this, "tabMain", {10, 8, 540, 28});
    for (int i = 0; i < 3; ++i) tabMain_->addTab(QString());
    pages_[0] = MakePage(0, "frxAll", "", 220);
    pages_[1] = MakePage(1, "frxWeekday", "NW", 220);
    pages_[2] = MakePage(2, "frxHoliday", "GD", 180);
    const auto copyButton = [](QFrame* page, const char* name, int x, int y, int w) {
        return PlacedChild<QPushButton>(page, name, {x, y, w, 28});
    };
    // The copy buttons continue the column that MakePage starts: its buttons sit at 74, 108 and
    // 142, so these follow at 176 and 210, with the same step of 34.
    cmdCopyWeekToRest_ = copyButton(pages_[1].frame, "cmdCopyWeekToRest", 230, 176, 220);
    cmdCopyWeekToHoly_ = copyButton(pages_[2].frame, "cmdCopyWeekToHoly", 190, 176, 180);
    cmdCopyRestToHoly_ = copyButton(pages_[2].frame, "cmdCopyRestToHoly", 190, 210, 180);
    fraGoodDay_ = PlacedChild<QGroupBox>(pages_[2].frame, "fraGoodDay", {380, 0, 160, 242});
    lstGoodDay_ = PlacedChild<QListWidget>(fraGoodDay_, "lstGoodDay", {10, 24, 140, 104});
    cmdAddGoodDay_ = PlacedChild<QPushButton>(fraGoodDay_, "cmdAddGoodDay", {10, 136, 140, 28});
    cmdDelGoodDay_ = PlacedChild<QPushButton>(fraGoodDay_, "cmdDelGoodDay", {10, 170, 140, 28});
    cmdEditGoodDay_ = PlacedChild<QPushButton>(fraGoodDay_, "cmdEditGoodDay", {10, 204, 140, 28});
    cmdOK_ = PlacedChild<QPushButton>(this, "cmdOK", {348, 294, 98, 28});
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedChild<QPushButton>(this, "cmdCancel", {452, 294, 98, 28});

    // Connected only now, because adding the first tab already makes it current and would call the
    // handler before the pages exist.
    connect(tabMain_, &QTabBar::currentChanged, this, &frmAddTarif::tabMain_Click);
    for (DayKind kind : kDayKinds) {
        Page& p = PageOf(kind);
        connect(p.list, &QListWidget::currentRowChanged, this, [this, kind](int row) {
            // Clearing the selection is ignored here, so whoever clears it must reset the price
            // and the stored position, as cmdDel_Click does.
            if (row < 0) return;
            // Rows count from 0 and bands from 1: row 2 shows the price of band 3 and stores 3 as
            // the selected position.
            const auto i = static_cast<std::size_t>(row) + 1;
            const TarifBand band = s_.CurrentTarif->Bands(kind).Item(i);
            PageOf(kind).price->setText(toQt(band ? band->Cena() : std::string()));
            s_.SelectedTime(kind) = i;
        });
        connect(p.add, &QPushButton::clicked, this, [this, kind] { cmdAdd_Click(kind); });
        connect(p.edit, &QPushButton::clicked, this, [this, kind] { cmdEdit_Click(kind); });
        connect(p.del, &QPushButton::clicked, this, [this, kind] { cmdDel_Click(kind); });
    }
    connect(cmdCopyWeekToRest_, &QPushButton::clicked, this, [this] { CopyBands(DayKind::WeekDay, DayKind::RestDay); });
    connect(cmdCopyWeekToHoly_, &QPushButton::clicked, this, [this] { CopyBands(DayKind::WeekDay, DayKind::HolyDay); });
    connect(cmdCopyRestToHoly_, &QPushButton::clicked, this, [this] { CopyBands(DayKind::RestDay, DayKind::HolyDay); });
    connect(cmdAddGoodDay_, &QPushButton::clicked, this, &frmAddTarif::cmdAddGoodDay_Click);
    connect(cmdEditGoodDay_, &QPushButton::clicked, this, &frmAddTarif::cmdEditGoodDay_Click);
    connect(cmdDelGoodDay_, &QPushButton::clicked, this, &frmAddTarif::cmdDelGoodDay_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmAddTarif::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmAddTarif::cmdCancel_Click);
}

// Builds one page inside the dialog. The three pages lie on the same rectangle, and only the first
// starts visible, which matches the tab that is current at the start.
frmAddTarif::Page frmAddTarif::MakePage(int index, const char* frame, const char* suffix, int width) {
    Page p{};
    p.frame = PlacedChild<QFrame>(this, frame, {10, 42, 540, 244});
    p.frame->setFrameShape(QFrame::NoFrame);
    p.frame->setVisible(index == 0);
    p.fraTime = PlacedChild<QGroupBox>(p.frame, Name("fraTimeTarif", suffix).c_str(), {0, 0, width, 242});
    p.list = PlacedChild<QListWidget>(p.fraTime, Name("lstTimeTarif", suffix).c_str(), {10, 24, width - 20, 208});
    // The third page is narrower to leave room for the dates: with width 180 its right column
    // starts at 190 and ends at 370, and fraGoodDay fills 380 to 540, the frame's right edge.
    const int x = width + 10, w = index == 2 ? 180 : 220;
    p.fraBuy = PlacedChild<QGroupBox>(p.frame, Name("fraBuyTarif", suffix).c_str(), {x, 0, w, 64});
    p.price = PlacedChild<QLineEdit>(p.fraBuy, Name("txtBuyTarif", suffix).c_str(), {10, 26, w - 20, 28});
    p.price->setReadOnly(true);
    p.price->setAlignment(Qt::AlignRight);
    QFont f = p.price->font();
    f.setPointSize(12);
    f.setBold(true);
    p.price->setFont(f);
    p.price->setText("0");
    p.add = PlacedChild<QPushButton>(p.frame, Name("cmdAddTarif", suffix).c_str(), {x, 74, w, 28});
    p.del = PlacedChild<QPushButton>(p.frame, Name("cmdDelTarif", suffix).c_str(), {x, 108, w, 28});
    p.edit = PlacedChild<QPushButton>(p.frame, Name("cmdEditTarif", suffix).c_str(), {x, 142, w, 28});
    return p;
}

void frmAddTarif::SetCaptions() {
    const auto& t = *s_.program.Language.AddTarif();
    // Tabs 0, 1 and 2 take texts 3, 4 and 5.
    for (int i = 0; i < 3; ++i) tabMain_->setTabText(i, toQt(t.Item(3 + i)));
    for (Page& p : pages_) {
        p.fraTime->setTitle(toQt(t.Item(6)));
        p.fraBuy->setTitle(toQt(t.Item(7)));
        p.add->setText(toQt(t.Item(9)));
        p.del->setText(toQt(t.Item(10)));
        p.edit->setText(toQt(t.Item(11)));
    }
    fraGoodDay_->setTitle(toQt(t.Item(8)));
    cmdAddGoodDay_->setText(toQt(t.Item(9)));
    cmdDelGoodDay_->setText(toQt(t.Item(10)));
    cmdEditGoodDay_->setText(toQt(t.Item(11)));
    // The text follows the source of the copy, not its target: both buttons that copy week days
    // share text 12, and the one that copies rest days has text 13.
    cmdCopyWeekToRest_->setText(toQt(t.Item(12)));
    cmdCopyWeekToHoly_->setText(toQt(t.Item(12)));
    cmdCopyRestToHoly_->setText(toQt(t.Item(13)));
    cmdOK_->setText(toQt(s_.program.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(s_.program.Language.Buttons()->Item(2)));
}

// Call once on a fresh dialog, before showing it: rows are appended without clearing the lists.
// RetValue starts at 0, so closing the window by its title bar counts as Cancel.
void frmAddTarif::Form_Load() {
    RetValue = 0;
    SetCaptions();
    const auto& t = *s_.program.Language.AddTarif();
    s_.SelectedWeekTime = s_.SelectedRestTime = s_.SelectedHolyTime = 0;
    if (s_.TarifEditMode == "EDIT" && s_.book.AllTarifs.Item(s_.SelectedTarif)) {
        // The edits go to a clone, which the book does not hold until cmdOK_Click commits it.
        s_.CurrentTarif = s_.book.AllTarifs.Item(s_.SelectedTarif)->Clone();
        setWindowTitle(toQt(t.Item(2)));
        for (DayKind kind : kDayKinds)
            for (std::size_t i = 1; i <= s_.CurrentTarif->Bands(kind).Count(); ++i) ListBand(kind, i);
        for (std::size_t i = 1; i <= s_.CurrentTarif->HolyDayCount(); ++i)
            lstGoodDay_->addItem(toQt(s_.CurrentTarif->HolyDayItem(i)));
    } else {
        s_.CurrentTarif = std::make_shared<TarifItem>();
        setWindowTitle(toQt(t.Item(1)));
    }
    // The name comes from the calling window in both modes; this dialog has no field for it.
    s_.CurrentTarif->NameOf(s_.CurrentTarifName);
}

void frmAddTarif::tabMain_Click() {
    static const char* const frames[] = {"frxAll", "frxWeekday", "frxHoliday"};
    // currentIndex is -1 for a tab bar without tabs; the lower bound keeps that from reading
    // before the array.
    ShowFrame(frames[std::max(0, tabMain_->currentIndex())], *this);
}

// Appends at the end of the list, so bands must be listed in their own order: the other handlers
// take row n for band n + 1.
void frmAddTarif::ListBand(DayKind kind, std::size_t i) {
    if (const TarifBand band = s_.CurrentTarif->Bands(kind).Item(i)) PageOf(kind).list->addItem(toQt(BandText(*band)));
}

// Hides this dialog, runs the band window, then brings the list up to date and shows the dialog
// again. Mode and day kind go into the session first, because the band window gets nothing else to
// tell it what to do.
void frmAddTarif::BandDialog(DayKind kind, const char* mode) {
    s_.TimeEditMode = mode;
    s_.TimeDayKind = kind;
    // Hiding also ends the modal loop that shows this dialog, but that loop returns only after
    // this handler does.
    hide();
    {
        frmNewTarif band(s_, s_.Owner);
        band.Form_Load();
        s_.ShowModal(band);
    }
    if (s_.TimeDialogResult == "OK") {
        QListWidget* list = PageOf(kind).list;
        // An added band is taken to be the last one of its kind. An edited one keeps its row:
        // position 3 rewrites row 2, and position 0 gives row -1, for which item() returns null
        // and nothing is changed.
        if (s_.TimeEditMode == "ADD") {
            ListBand(kind, s_.CurrentTarif->Bands(kind).Count());
        } else if (QListWidgetItem* item = list->item(static_cast<int>(s_.SelectedTime(kind)) - 1)) {
            item->setText(toQt(BandText(*s_.CurrentTime)));
            // The current row stays the same, so the row handler does not run and the price has to
            // be set here.
            PageOf(kind).price->setText(toQt(s_.CurrentTime->Cena()));
        }
    }
    // Waits in a nested loop until OK or Cancel hides the dialog for good. Without it the outer
    // loop would end right after the band window, and TarifDialog would read RetValue as 0.
    s_.ShowModal(*this);
}

void frmAddTarif::cmdAdd_Click(DayKind kind) { BandDialog(kind, "ADD"); }

void frmAddTarif::cmdEdit_Click(DayKind kind) {
    // With a current row, the row handler has already stored its position, which BandDialog relies
    // on.
    if (PageOf(kind).list->currentRow() < 0) return;
    BandDialog(kind, "EDIT");
}

void frmAddTarif::cmdDel_Click(DayKind kind) {
    QListWidget* list = PageOf(kind).list;
    const int row = list->currentRow();
    if (row < 0 || !Ask("TimeDel")) return;
    s_.CurrentTarif->Bands(kind).Remove(static_cast<std::size_t>(row) + 1);
    // Taking the current row out can make a neighbour current, and the row handler would then
    // store that position and price. The selection, position and price are therefore cleared after
    // this, not before.
    delete list->takeItem(row);
    list->setCurrentRow(-1);
    s_.SelectedTime(kind) = 0;
    PageOf(kind).price->setText("0");
}

// Adds the bands of one day kind to another, keeping those the target has. With three source bands
// of which two are taken, one is added and a single message follows the loop.
void frmAddTarif::CopyBands(DayKind from, DayKind to) {
    // Copies of their own; a band the target already has is not copied twice.
    bool skipped = false;
    for (const TarifBand& band : s_.CurrentTarif->Bands(from).Entries()) {
        if (!band) continue;
        if (BandTaken(*s_.CurrentTarif, to, band->BeginTime(), band->EndsTime())) {
            skipped = true;
            continue;
        }
        s_.CurrentTarif->Bands(to).Add(std::make_shared<commonkit::TimeCenaTarifs>(*band));
        ListBand(to, s_.CurrentTarif->Bands(to).Count());
    }
    if (skipped) s_.Told(TarifChange::DuplicateBand);
}

void frmAddTarif::cmdAddGoodDay_Click() {
    const std::string date = AskDate();
    s_.CurrentTarif->AddHolyDay(date);
    lstGoodDay_->addItem(toQt(date));
}

void frmAddTarif::cmdEditGoodDay_Click() {
    const int row = lstGoodDay_->currentRow();
    if (row < 0) return;
    const std::string date = AskDate();
    // The date's position counts from 1, so row 0 replaces date 1.
    s_.CurrentTarif->NewHolyDay(date, static_cast<std::size_t>(row) + 1);
    lstGoodDay_->item(row)->setText(toQt(date));
}

void frmAddTarif::cmdDelGoodDay_Click() {
    const int row = lstGoodDay_->currentRow();
    // The question is asked only when a date is selected.
    if (row < 0 || !Ask("HolydayDel")) return;
    s_.CurrentTarif->RemoveHolyDay(static_cast<std::size_t>(row) + 1);
    // Removing a date also drops the empty ones: the list shows what is left.
    lstGoodDay_->clear();
    for (std::size_t i = 1; i <= s_.CurrentTarif->HolyDayCount(); ++i)
        lstGoodDay_->addItem(toQt(s_.CurrentTarif->HolyDayItem(i)));
}

void frmAddTarif::cmdOK_Click() {
    const TarifChange change = s_.TarifEditMode == "EDIT" ? s_.book.Commit(s_.SelectedTarif, s_.CurrentTarif)
                                                          : s_.book.Add(s_.CurrentTarif);
    // After a refusal the dialog stays open with its edits, and Told has already shown why.
    if (!s_.Told(change)) return;
    RetValue = 1;
    hide();
}

void frmAddTarif::cmdCancel_Click() {
    RetValue = 0;
    hide();
}

}  // namespace fracto
