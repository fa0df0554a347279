/*
 * Lets the user enter or change one time band and writes it straight into the session's current
 * tariff. TimeEditMode, TimeDayKind and CurrentTarif must be set in the session before Form_Load,
 * which fills the captions and boxes. Each hour box and its up-down follow one another through
 * HourText and HourStep, which also wrap the hours. cmdOK_Click checks the entry, stores the band
 * and hides the dialog; the caller learns how it ended from TimeDialogResult in the session.
 */
#include "components/fracto/tariffs/gui/frmNewTarif.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "commonkit/lang/UserMessages.h"
#include "components/fracto/app/Program.h"
#include "components/fracto/tariffs/gui/TarifSession.h"
#include "components/fracto/tariffs/gui/UpDown.h"
#include "components/shared/NumberText.h"
#include "components/shared/gui/TitleRoom.h"
#include "components/shared/gui/TwipsRect.h"
#include "numcore/engine/NumCore.h"
#include "platform/MessageSink.h"
#include "platform/Conversions.h"

namespace fracto {

namespace {

using components::PlacedChild;

QFont Bold12(QFont f) {
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

}  // namespace

frmNewTarif::frmNewTarif(TarifSession& session, QWidget* owner) : QDialog(owner), s_(session) {
    setObjectName("frmNewTarif");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(300, 206);
    fraTime_ = PlacedChild<QGroupBox>(this, "fraTime", {10, 8, 280, 78});
    lblBegin_ = PlacedChild<QLabel>(fraTime_, "lblBegin", {12, 34, 30, 22});
    txtHourBegin_ = PlacedChild<QLineEdit>(fraTime_, "txtHourBegin", {44, 32, 40, 26});
    upHourBegin_ = PlacedChild<UpDown>(fraTime_, "upHourBegin", {84, 32, 18, 26});
    lblHourBegin_ = PlacedChild<QLabel>(fraTime_, "lblHourBegin", {106, 34, 36, 22});
    lblEnds_ = PlacedChild<QLabel>(fraTime_, "lblEnds", {148, 34, 30, 22});
    txtHourEnds_ = PlacedChild<QLineEdit>(fraTime_, "txtHourEnds", {180, 32, 40, 26});
    upHourEnds_ = PlacedChild<UpDown>(fraTime_, "upHourEnds", {220, 32, 18, 26});
    lblHourEnds_ = PlacedChild<QLabel>(fraTime_, "lblHourEnds", {242, 34, 36, 22});
    lblCena_ = PlacedChild<QGroupBox>(this, "lblCena", {10, 94, 280, 64});
    txtCena_ = PlacedChild<QLineEdit>(lblCena_, "txtCena", {12, 26, 256, 28});
    txtCena_->setFont(Bold12(txtCena_->font()));
    cmdOK_ = PlacedChild<QPushButton>(this, "cmdOK", {90, 168, 96, 28});
    cmdOK_->setDefault(true);
    cmdCancel_ = PlacedChild<QPushButton>(this, "cmdCancel", {194, 168, 96, 28});
    // RULED: a band may end at 24 o'clock, the end of the day as the shipped tariff writes it
    // ("20-24"); a typed 24 became 0, and the band was written "7-0".
    upHourBegin_->setRange(-1, 24);
    // Both ranges reach one step past the hours allowed, so that HourStep can notice the step and
    // wrap it: a begin of 23 goes up to 24 and becomes 0, an end of 0 goes down to -1 and becomes
    // 24.
    upHourEnds_->setRange(-1, 25);
    // Text and up-down drive each other. The exchange comes to rest because HourStep writes the
    // box only when its text differs from the value.
    connect(txtHourBegin_, &QLineEdit::textChanged, this, [this] { HourText(txtHourBegin_, upHourBegin_, 23); });
    connect(txtHourEnds_, &QLineEdit::textChanged, this, [this] { HourText(txtHourEnds_, upHourEnds_, 24); });
    connect(upHourBegin_, &UpDown::valueChanged, this, [this] { HourStep(txtHourBegin_, upHourBegin_, 23); });
    connect(upHourEnds_, &UpDown::valueChanged, this, [this] { HourStep(txtHourEnds_, upHourEnds_, 24); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmNewTarif::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmNewTarif::cmdCancel_Click);
}

void frmNewTarif::Form_Load() {
    const auto& t = *s_.program.Language.AddTarif();
    setWindowTitle(toQt(t.Item(16)));
    fraTime_->setTitle(toQt(t.Item(17)));
    lblBegin_->setText(toQt(t.Item(18)));
    lblEnds_->setText(toQt(t.Item(19)));
    lblHourBegin_->setText(toQt(t.Item(20)));
    lblHourEnds_->setText(toQt(t.Item(20)));
    lblCena_->setTitle(toQt(t.Item(21)));
    cmdOK_->setText(toQt(s_.program.Language.Buttons()->Item(1)));
    cmdCancel_->setText(toQt(s_.program.Language.Buttons()->Item(2)));
    // Must follow the captions and the title, since their widths decide the size of the dialog.
    FitTitle();

    // The result starts as CANCEL, so a dialog left in any way but a successful OK counts as
    // cancelled.
    s_.TimeDialogResult = "CANCEL";
    s_.CurrentTime = MakeBand("", "", "");
    // When no band is found at the selected position, the empty band made above stays and the
    // boxes open blank.
    if (s_.TimeEditMode == "EDIT")
        if (TarifBand band = s_.CurrentTarif->Bands(s_.TimeDayKind).Item(s_.SelectedTime(s_.TimeDayKind)))
            s_.CurrentTime = band;
    txtCena_->setText(toQt(s_.CurrentTime->Cena()));
    txtHourBegin_->setText(toQt(s_.CurrentTime->BeginTime()));
    txtHourEnds_->setText(toQt(s_.CurrentTime->EndsTime()));
}

void frmNewTarif::FitTitle() {
    // The hour row takes the width its captions need ("From:" had 30 pixels), then the dialog
    // widens for that row and for its whole title; the frames widen with it and the buttons keep
    // to the right edge.
    const auto place = [](QWidget* w, int x) {
        w->move(x, w->y());
        return x + w->width();
    };
    const auto fit = [](QLabel* l) { l->setFixedWidth(l->fontMetrics().horizontalAdvance(l->text()) + 6); };
    for (QLabel* l : {lblBegin_, lblEnds_, lblHourBegin_, lblHourEnds_}) fit(l);
    int x = place(lblBegin_, 12) + 2;
    x = place(txtHourBegin_, x);
    x = place(upHourBegin_, x) + 4;
    x = place(lblHourBegin_, x) + 12;
    x = place(lblEnds_, x) + 2;
    x = place(txtHourEnds_, x);
    x = place(upHourEnds_, x) + 4;
    x = place(lblHourEnds_, x);
    // The last label ends at x inside the frame, and the frame is 20 narrower than the dialog, so
    // x + 32 leaves 12 pixels free to the right of the label. The width never falls below 300.
    const int w = std::max({300, components::TitleRoom(*this), x + 32});
    setFixedSize(w, 206);
    fraTime_->setFixedWidth(w - 20);
    lblCena_->setFixedWidth(w - 20);
    txtCena_->setFixedWidth(w - 44);
    // Cancel is 96 wide and ends 10 pixels from the right edge, with OK 8 pixels to its left. At
    // width 300 this gives 90 and 194, the places set in the constructor.
    cmdOK_->move(w - 210, cmdOK_->y());
    cmdCancel_->move(w - 106, cmdCancel_->y());
}

// Brings a typed hour into range and passes it to the up-down. In either box "-1" becomes last and
// "25" becomes "0". A begin of "24" gets through here, but the up-down then holds 24, above its
// last of 23, and HourStep turns it into 0.
void frmNewTarif::HourText(QLineEdit* box, UpDown* up, int last) {
    double n = platform::Val(box->text().toStdString());
    if (n < 0) box->setText(QString::number(last));
    else if (n > 24) box->setText("0");
    // The text is read again because the lines above may have replaced it. Fractions round half to
    // even, so "6.5" gives 6 and "7.5" gives 8.
    n = platform::Val(box->text().toStdString());
    up->setValue(static_cast<int>(platform::RoundHalfEven(n)));
}

void frmNewTarif::HourStep(QLineEdit* box, UpDown* up, int last) {
    if (up->value() > last) up->setValue(0);
    else if (up->value() < 0) up->setValue(last);
    const QString text = QString::number(up->value());
    if (box->text() != text) box->setText(text);
}

// All checks come before the first change: a refused entry leaves the tariff as it was, the dialog
// open and TimeDialogResult at CANCEL.
void frmNewTarif::cmdOK_Click() {
    const std::string begin = txtHourBegin_->text().toStdString();
    std::string ends = txtHourEnds_->text().toStdString();
    // A band that ends at midnight ends at 24; 0 to 0 stays the whole day.
    if (platform::Val(ends) == 0 && platform::Val(begin) != 0) ends = "24";
    const DayKind kind = s_.TimeDayKind;
    const bool edit = s_.TimeEditMode == "EDIT";
    if (BandTaken(*s_.CurrentTarif, kind, begin, ends, edit ? s_.SelectedTime(kind) : 0)) {
        s_.Told(TarifChange::DuplicateBand);
        return;
    }
    // The check and the stored band use the converted price, while the message quotes the box as
    // it was typed.
    std::string price = txtCena_->text().toStdString();
    components::ToPoint(price);
    // RULED: a price that is no number (also none at all) is refused, naming the field; it was
    // stored and priced as 0.
    if (!numcore::NumCore::IsNumber(price)) {
        platform::ShowMessage(commonkit::TableMessage(
            "fracto_field_not_number", "Input error", "The field \"%1\" holds no number: %2",
            {lblCena_->title().toStdString(), txtCena_->text().toStdString()}, platform::MessageButtons::OK,
            platform::MessageIcon::Warning));
        txtCena_->setFocus();
        txtCena_->selectAll();
        return;
    }
    // Edit works on a band of its own, so a band that several kinds share stays apart.
    TarifBand band = edit ? std::make_shared<commonkit::TimeCenaTarifs>(*s_.CurrentTime) : s_.CurrentTime;
    band->BeginTime(begin);
    band->EndsTime(ends);
    band->Cena(price);
    s_.CurrentTime = band;
    s_.TimeDialogResult = "OK";
    // An edited copy enters the tariff only here; until Replace the list still holds the old band.
    if (edit) s_.CurrentTarif->Bands(kind).Replace(band, s_.SelectedTime(kind));
    else s_.CurrentTarif->Bands(kind).Add(band);
    hide();
}

void frmNewTarif::cmdCancel_Click() {
    s_.TimeDialogResult = "CANCEL";
    hide();
}

// Closing from the title bar does not pass through cmdCancel_Click, so the result is set here too.
// The hide() after a good OK sends no close event, and its "OK" stays.
void frmNewTarif::closeEvent(QCloseEvent* e) {
    s_.TimeDialogResult = "CANCEL";
    QDialog::closeEvent(e);
}

}  // namespace fracto
