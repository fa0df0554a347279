/*
 * Prices one call from its begin and end and hands the price back. Form_Load sets the captions and
 * reads the tariff book; cmdCalc_Click then reads the fields, refuses what it can't read and has
 * CalcTarifCall price the rest under the book's current tariff. The result box itself is the state
 * that OK and Apply go by: empty means there is no price, and changing a date, a time or the today
 * box empties it. Each time field pairs a text box with an up-down, and TimeFieldGuard stops one
 * from answering a change that the other has just made.
 */
#include "components/fracto/tariffs/gui/frmTelefoneTarif.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>

#include "commonkit/lang/UserMessages.h"
#include "commonkit/strings/StringTools.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/UpDown.h"
#include "components/fracto/tariffs/gui/frmEditTarif.h"
#include "components/shared/gui/CentreOnScreen.h"
#include "components/shared/gui/TwipsRect.h"
#include "platform/Conversions.h"
#include "platform/MessageSink.h"
#include "platform/RuntimeError.h"

namespace fracto {

namespace {

using components::PlacedChild;

// Joined with a prefix and a side to make object names such as "txtHourBegin" and "upSecEnds".
constexpr const char* kFieldNames[] = {"Hour", "Minute", "Sec"};

// The locale's days off are the days that are not its working days.
RestDays LocaleRestDays() {
    RestDays rest;
    // Qt numbers the days from Monday 1 to Sunday 7, so slot 0 is no day and is never a rest day.
    // With working days 1 to 5, slots 6 and 7 stay true.
    rest.Iso.fill(true);
    rest.Iso[0] = false;
    for (Qt::DayOfWeek d : QLocale::system().weekdays()) rest.Iso[static_cast<int>(d)] = false;
    return rest;
}

QFont Points12(QFont f) {
    f.setPointSize(12);
    return f;
}

}  // namespace

frmTelefoneTarif::frmTelefoneTarif(Program& program, QWidget* parent) : QMainWindow(parent), p_(program) {
    session_ = std::make_unique<TarifSession>(program, this);
    // Today, Rest and EndProcess are public members holding defaults; a caller may replace them
    // once the window is built, and they are read at each use.
    Today = [] {
        const QDate d = QDate::currentDate();
        return CallDate{std::chrono::year{d.year()}, std::chrono::month{static_cast<unsigned>(d.month())},
                        std::chrono::day{static_cast<unsigned>(d.day())}};
    };
    Rest = LocaleRestDays();
    // exit(0) only asks the event loop to end and then returns, so the handler that called
    // EndProcess still runs to its end.
    EndProcess = [] { QCoreApplication::exit(0); };
    setObjectName("frmTelefoneTarif");
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    mnuTarif_ = menuBar()->addMenu("&Тариф");
    mnuTarif_->setObjectName("mnuTarif");
    mnuEditTarif_ = mnuTarif_->addAction("&Редактировать тарифы", QKeySequence(Qt::CTRL | Qt::Key_T), this,
                                         &frmTelefoneTarif::mnuEditTarif_Click);
    mnuEditTarif_->setObjectName("mnuEditTarif");

    auto* body = new QWidget(this);
    setCentralWidget(body);
    // The menu bar takes its height from the window, so it is added to the 268 pixels that the
    // controls in the body need.
    setFixedSize(440, 268 + menuBar()->sizeHint().height());
    chkUseToday_ = PlacedChild<QCheckBox>(body, "chkUseToday", {12, 8, 416, 22});
    fraBegin_ = PlacedChild<QGroupBox>(body, "fraBegin", {10, 36, 205, 118});
    fraEnds_ = PlacedChild<QGroupBox>(body, "fraEnds", {225, 36, 205, 118});
    const char* const sides[] = {"Begin", "Ends"};
    // Builds the begin and end frames alike. Time fields are stored side by side, three to a side,
    // but labels in begin/end pairs: the end minute (side 1, k 1) is fields_[4] and labels_[5].
    // FieldText, FieldName and SetCaptions rely on this layout.
    for (int side = 0; side < 2; ++side) {
        QGroupBox* frame = side ? fraEnds_ : fraBegin_;
        const std::string s = sides[side];
        labels_[side] = PlacedChild<QLabel>(frame, ("lblDate" + s).c_str(), {10, 28, 44, 24});
        QLineEdit* date = PlacedChild<QLineEdit>(frame, ("txtDate" + s).c_str(), {56, 24, 139, 30});
        date->setFont(Points12(date->font()));
        (side ? txtDateEnds_ : txtDateBegin_) = date;
        const char* const captions[] = {"lblHour", "lblMinute", "lblSecund"};
        for (int k = 0; k < 3; ++k) {
            const int x = 10 + k * 64;
            labels_[2 + k * 2 + side] = PlacedChild<QLabel>(frame, (captions[k] + s).c_str(), {x, 60, 56, 18});
            TimeField& f = fields_[side * 3 + k];
            f.text = PlacedChild<QLineEdit>(frame, (std::string("txt") + kFieldNames[k] + s).c_str(), {x, 80, 36, 26});
            // Room for a pasted "07:30:15"; the field itself keeps two digits.
            f.text->setMaxLength(8);
            // Set before any signal is connected, so no handler runs; it matches the initial value
            // of last.
            f.text->setText("00");
            f.up = PlacedChild<UpDown>(frame, (std::string("up") + kFieldNames[k] + s).c_str(), {x + 36, 80, 18, 26});
            f.up->setBuddy(f.text);
            f.limit = k == 0 ? 23 : 59;
            // One step beyond each end lets FieldStep see an overrun and wrap it: hours run from
            // -1 to 24, minutes and seconds from -1 to 60.
            f.up->setRange(-1, f.limit + 1);
        }
    }
    fraResult_ = PlacedChild<QGroupBox>(body, "fraResult", {10, 160, 300, 62});
    txtResult_ = PlacedChild<QLineEdit>(fraResult_, "txtResult", {10, 24, 280, 30});
    txtResult_->setFont(Points12(txtResult_->font()));
    txtResult_->setAlignment(Qt::AlignRight);
    txtResult_->setReadOnly(true);
    // RULED: the box holds a price only after a Calculate that priced the call, and OK and Apply
    // hand back only that price: a box that started as "0" and kept its price through a refusal
    // handed back a number no call had cost.
    cmdCalc_ = PlacedChild<QPushButton>(body, "cmdCalc", {320, 184, 110, 30});
    cmdOK_ = PlacedChild<QPushButton>(body, "cmdOK", {104, 232, 104, 28});
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedChild<QPushButton>(body, "cmdCancel", {215, 232, 104, 28});
    cmdApply_ = PlacedChild<QPushButton>(body, "cmdApply", {326, 232, 104, 28});
    components::CentreOnScreen(*this);

    // The lambdas keep references into fields_, an array inside the window, so they hold as long
    // as the window does. ClearPrice has its own connection and therefore runs even when
    // TimeFieldGuard makes FieldText return at once.
    for (TimeField& f : fields_) {
        connect(f.text, &QLineEdit::textChanged, this, [this, &f] { FieldText(f); });
        connect(f.text, &QLineEdit::textChanged, this, &frmTelefoneTarif::ClearPrice);
        connect(f.up, &UpDown::valueChanged, this, [this, &f] { FieldStep(f); });
    }
    for (QLineEdit* date : {txtDateBegin_, txtDateEnds_})
        connect(date, &QLineEdit::textChanged, this, &frmTelefoneTarif::ClearPrice);
    connect(chkUseToday_, &QCheckBox::toggled, this, &frmTelefoneTarif::ClearPrice);
    connect(chkUseToday_, &QCheckBox::toggled, this, &frmTelefoneTarif::chkUseToday_Click);
    connect(cmdCalc_, &QPushButton::clicked, this, &frmTelefoneTarif::cmdCalc_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTelefoneTarif::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmTelefoneTarif::cmdCancel_Click);
    connect(cmdApply_, &QPushButton::clicked, this, &frmTelefoneTarif::cmdApply_Click);
    ClearPrice();
}

// Defined here because the header only declares TarifSession, and unique_ptr needs the complete
// type to delete it.
frmTelefoneTarif::~frmTelefoneTarif() = default;

void frmTelefoneTarif::SetCaptions() {
    const auto& c = *p_.Language.Tarifs()->Common();
    setWindowTitle(toQt(c.Item(1)));
    chkUseToday_->setText(toQt(c.Item(2)));
    fraBegin_->setTitle(toQt(c.Item(3)));
    fraEnds_->setTitle(toQt(c.Item(4)));
    // Labels lie in begin/end pairs, so i / 2 gives both of a pair the same text: labels 0 and 1
    // take item 5, labels 6 and 7 take item 8.
    for (int i = 0; i < 8; ++i) labels_[i]->setText(toQt(c.Item(5 + i / 2)));
    cmdCalc_->setText(toQt(c.Item(9)));
    fraResult_->setTitle(toQt(c.Item(10)));
    const auto& menu = *p_.Language.Tarifs()->Menu();
    // Menu texts are found by key, not by position; keys other than these two are passed over.
    for (std::size_t i = 1; i <= menu.Count(); ++i) {
        const std::string key = menu.Key(static_cast<long long>(i));
        if (key == "0") mnuTarif_->setTitle(toQt(menu.Item(key)));
        else if (key == "0,0") mnuEditTarif_->setText(toQt(menu.Item(key)));
    }
    const auto& b = *p_.Language.Buttons();
    cmdOK_->setText(toQt(b.Item(1)));
    cmdCancel_->setText(toQt(b.Item(2)));
    cmdApply_->setText(toQt(b.Item(3)));
}

void frmTelefoneTarif::Form_Load() {
    SetCaptions();
    // A failed load is reported but does not stop the window from opening.
    if (!session_->book.Load()) session_->Told(TarifChange::StoreFailed);
}

// Checks and tidies a time field after each change of its text. Most corrections call setText
// without the guard on purpose: this method then runs again on the new text and finishes the work.
// Typing 7 over the whole field sets the up-down to 7, and the text becomes "07", which the nested
// call accepts and keeps in last. In a minute field "75" becomes "00", and in an hour field "-5"
// becomes "23".
void frmTelefoneTarif::FieldText(TimeField& f) {
    if (TimeFieldGuard) return;
    const QString typed = f.text->text();
    // Puts back the last accepted text; the guard keeps that from being handled as a new entry.
    const auto refuse = [&] {
        TimeFieldGuard = true;
        f.text->setText(f.last);
        TimeFieldGuard = false;
    };
    // Digits, a leading minus (wrapped below) and the ":" of a pasted time; letters are refused.
    for (qsizetype i = 0; i < typed.size(); ++i)
        if (!typed[i].isDigit() && typed[i] != ':' && typed[i] != ' ' && !(typed[i] == '-' && i == 0)) {
            // The field is restored before the message opens, so it holds an accepted text while
            // the user reads; typed is a copy and still quotes the refused entry.
            refuse();
            TellNoNumber(f, typed);
            return;
        }
    // A pasted time ("7:30", "07:30:15") fills this field and the ones after it on its side.
    if (typed.contains(':')) {
        // sideEnd is the index after the last field of this side: for the end minute, at is 4 and
        // sideEnd is 4 / 3 * 3 + 3 = 6. A time pasted into the begin fields therefore can't run
        // over into the end fields, and surplus pieces are dropped.
        const QStringList pieces = typed.split(':');
        const std::size_t at = static_cast<std::size_t>(&f - fields_.data());
        const std::size_t sideEnd = at / 3 * 3 + 3;
        for (std::size_t i = at, k = 0; i < sideEnd && k < static_cast<std::size_t>(pieces.size()); ++i, ++k) {
            const QString piece = pieces[static_cast<qsizetype>(k)].trimmed();
            // Each piece goes through FieldText of its own field, so "7" becomes "07" there. An
            // empty piece leaves its field alone, except in the field typed into, which must lose
            // its ":"; ":30" gives "00" and "30".
            if (!piece.isEmpty()) fields_[i].text->setText(piece);
            else if (i == at) fields_[i].text->setText("00");
        }
        // A ":" typed after the hours or minutes goes on to the next field, as in a clock entry.
        if (pieces.size() == 2 && pieces[1].isEmpty() && at + 1 < sideEnd && f.text->hasFocus()) {
            // The focus test limits this to the field the user is in; text set from code moves no
            // cursor.
            fields_[at + 1].text->setFocus();
            fields_[at + 1].text->selectAll();
        }
        return;
    }
    // Typed into a full field, digits shift in over leading zeros as on a clock: "00" and 7
    // give "07", "03" and 0 give "30"; a full field without a leading zero ("12") takes no
    // third digit.
    if (typed.size() > 2 && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
        QString shifted = typed;
        while (shifted.size() > 2 && shifted.front() == '0') shifted.remove(0, 1);
        // The shifted text is set without the guard, so the nested call still checks its range:
        // "03" and 0 give "30", which a minute field keeps and an hour field turns into "00".
        if (shifted.size() > 2) refuse();
        else f.text->setText(shifted);
        return;
    }
    // An empty field counts as 0 for the up-down but stays empty, and a lone "-" is left as it is
    // so that a negative number can be typed on.
    const double n = platform::Val(f.text->text().toStdString());
    if (n < 0) f.text->setText(QString::number(f.limit));
    else if (n > f.limit) f.text->setText("00");
    // Without the guard FieldStep would answer the new value by writing two digits into the box,
    // and an emptied field could not stay empty.
    TimeFieldGuard = true;
    f.up->setValue(static_cast<int>(platform::RoundHalfEven(platform::Val(f.text->text().toStdString()))));
    TimeFieldGuard = false;
    if (f.text->text().size() == 1 && f.text->text() != "-") f.text->setText("0" + f.text->text());
    f.last = f.text->text();
}

void frmTelefoneTarif::ClearPrice() {
    txtResult_->clear();
    cmdApply_->setEnabled(false);
}

// Names a date field by its frame and caption, for messages. The caption's closing colon is cut:
// "Date:" in a frame titled "Begin" gives "Begin, Date".
std::string frmTelefoneTarif::DateFieldName(const QLineEdit* date) const {
    const bool begin = date == txtDateBegin_;
    QString caption = labels_[begin ? 0 : 1]->text();
    if (caption.endsWith(':')) caption.chop(1);
    return ((begin ? fraBegin_ : fraEnds_)->title() + ", " + caption).toStdString();
}

std::string frmTelefoneTarif::FieldName(const TimeField& f) const {
    // The position in fields_ yields both side and unit: 4 is past the first three, so it is the
    // end side, and its label is 2 + 1 * 2 + 1 = 5.
    const std::size_t at = static_cast<std::size_t>(&f - fields_.data());
    const QGroupBox* frame = at < 3 ? fraBegin_ : fraEnds_;
    // labels_ holds the date labels first, then hour, minute and second for begin and end.
    const QLabel* caption = labels_[2 + (at % 3) * 2 + at / 3];
    return (frame->title() + ", " + caption->text()).toStdString();
}

void frmTelefoneTarif::TellNoNumber(const TimeField& f, const QString& text) {
    platform::ShowMessage(commonkit::TableMessage("fracto_field_not_number", "Input error",
                                                  "The field \"%1\" holds no number: %2",
                                                  {FieldName(f), text.toStdString()}, platform::MessageButtons::OK,
                                                  platform::MessageIcon::Warning));
}

// Wraps a step past either end and shows the value with two digits: a minute going up from 59
// reaches 60 and becomes "00". The guard keeps FieldText out while the box is written, but the
// price is still cleared.
void frmTelefoneTarif::FieldStep(TimeField& f) {
    if (TimeFieldGuard) return;
    if (f.up->value() > f.limit) f.up->setValue(0);
    else if (f.up->value() < 0) f.up->setValue(f.limit);
    TimeFieldGuard = true;
    f.text->setText(QString::asprintf("%02d", f.up->value()));
    TimeFieldGuard = false;
}

// Ticking puts today's date in both boxes and locks them. Unticking unlocks them and shows the
// dates last used, from the tick or from a Calculate. A default CallDate is not ok(), so without
// such dates the boxes keep their text.
void frmTelefoneTarif::chkUseToday_Click() {
    const bool on = chkUseToday_->isChecked();
    if (on) beginUsed_ = endUsed_ = Today();
    const bool shown = on || beginUsed_.ok();
    txtDateBegin_->setText(shown ? toQt(FormatCallDate(beginUsed_)) : txtDateBegin_->text());
    txtDateEnds_->setText(shown ? toQt(FormatCallDate(endUsed_)) : txtDateEnds_->text());
    txtDateBegin_->setEnabled(!on);
    txtDateEnds_->setEnabled(!on);
}

// text is the number of an item in the tariff texts; item 14 is the title of the message, and more
// is appended with no separator.
void frmTelefoneTarif::Tell(long long text, const std::string& more) {
    const auto& c = *p_.Language.Tarifs()->Common();
    platform::ShowMessage(c.Item(text) + more, c.Item(14), platform::MessageButtons::OK,
                          platform::MessageIcon::Warning);
}

// Clearing comes first, so whichever check fails below, no earlier price is left. Dates are
// checked before times, and the first bad field ends the attempt.
void frmTelefoneTarif::cmdCalc_Click() {
    ClearPrice();
    auto begin = ReadCallDate(txtDateBegin_->text().toStdString());
    auto ends = ReadCallDate(txtDateEnds_->text().toStdString());
    const auto field = [this](int i) { return fields_[i].text->text().toStdString(); };
    const auto beginTime = ReadTimeOfDay(field(0), field(1), field(2));
    const auto endTime = ReadTimeOfDay(field(3), field(4), field(5));
    // RULED: a date that is no date (also none at all) is refused, naming the field; the button
    // did nothing.
    for (QLineEdit* date : {txtDateBegin_, txtDateEnds_})
        if (!(date == txtDateBegin_ ? begin : ends)) {
            platform::ShowMessage(commonkit::TableMessage(
                "fracto_field_not_date", "Input error", "The field \"%1\" holds no date: %2",
                {DateFieldName(date), date->text().toStdString()}, platform::MessageButtons::OK,
                platform::MessageIcon::Warning));
            date->setFocus();
            date->selectAll();
            return;
        }
    // A time field that reads as no time of day (emptied, say) is named, not priced.
    if (!beginTime || !endTime) {
        // To find the field at fault, each one is tried alone with zeros for the others. Minutes
        // and seconds share the limit 59, so both are tried in the minute place.
        for (const TimeField& f : fields_) {
            const std::string t = f.text->text().toStdString();
            if (!(f.limit == 23 ? ReadTimeOfDay(t, "0", "0") : ReadTimeOfDay("0", t, "0"))) {
                TellNoNumber(f, f.text->text());
                return;
            }
        }
        return;
    }
    // Kept for chkUseToday_Click, which shows these dates again when the box is unticked.
    beginUsed_ = *begin;
    endUsed_ = *ends;
    // With the box ticked, both dates date from the tick. The day is asked for again, so a window
    // left open past midnight prices the call under the new day.
    if (*begin == *ends && chkUseToday_->isChecked()) begin = ends = Today();
    const auto tarif = session_->book.Current();
    const CallCost cost = CalcTarifCall(tarif.get(), *begin, *beginTime, *ends, *endTime, Rest);
    switch (cost.Status) {
        // Only this case fills the box and enables Apply; the others give a message and leave the
        // box empty.
        case CostStatus::Ok:
            txtResult_->setText(toQt(CostText(cost.Cost)));
            cmdApply_->setEnabled(true);
            break;
        case CostStatus::EndBeforeBegin:
            Tell(11);
            break;
        case CostStatus::NoTariff:
            Tell(12);
            break;
        case CostStatus::NoBand:
        case CostStatus::BadPrice:
            // Adds the moment that could not be priced. Second counts from midnight: 27015 is 7
            // hours, 30 minutes and 15 seconds, shown as 07:30:15.
            Tell(cost.Status == CostStatus::NoBand ? 13 : 15, QString::asprintf("\r\n%s %02d:%02d:%02d", FormatCallDate(cost.Date).c_str(), cost.Second / 3600,
                                       cost.Second % 3600 / 60, cost.Second % 60)
                         .toStdString());
            break;
    }
}

// Callers make sure there is a price first. A failed write is reported here and goes no further,
// so OK still ends the program after it.
void frmTelefoneTarif::WriteResult() {
    try {
        commonkit::StringTools().RefreshResult(txtResult_->text().toStdString(), "Tarifs");
    } catch (const platform::RuntimeError&) {
        // The number-set window's texts tell of a file that cannot be written.
        const auto& texts = *p_.Language.CalcMore()->Common();
        platform::ShowMessage(texts.Item(23) + "\r\n" + (p_.DataFolder / "calcs.ini").string(), texts.Item(10),
                              platform::MessageButtons::OK, platform::MessageIcon::Critical);
    }
}

// Hands the price back as OK does, but leaves the window open for another call.
void frmTelefoneTarif::cmdApply_Click() {
    if (!txtResult_->text().isEmpty()) WriteResult();
}

void frmTelefoneTarif::cmdOK_Click() {
    // Without a price OK ends as Cancel does.
    if (!txtResult_->text().isEmpty()) WriteResult();
    // The trace is flushed before the event loop is told to end.
    p_.FlushTrace();
    EndProcess();
}

void frmTelefoneTarif::cmdCancel_Click() {
    p_.FlushTrace();
    EndProcess();
}

void frmTelefoneTarif::mnuEditTarif_Click() {
    // The editor works on this window's own session, so the next Calculate uses the book as the
    // editor left it. Form_Load has to run before the dialog is shown.
    frmEditTarif editor(*session_, this);
    editor.Form_Load();
    session_->ShowModal(editor);
}

// Closing from the title bar passes neither OK nor Cancel, so the trace is flushed here as well;
// no price is written.
void frmTelefoneTarif::closeEvent(QCloseEvent* e) {
    p_.FlushTrace();
    QMainWindow::closeEvent(e);
}

}  // namespace fracto
