/*
 * Edits a number as mantissa and exponent and hands the plain result to the display text. Typing
 * in the upper box splits its text into the two lower ones at once, while a timer joins the lower
 * boxes back into the upper one ten times a second. Both directions write only changed texts,
 * which is what lets the exchange come to rest. OK reads the lower boxes alone, so they hold the
 * value that counts.
 */
#include "tallixp/dialogs/gui/frmMantice.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "tallixp/dialogs/NumberForms.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

frmMantice::frmMantice(QWidget* owner, PanelGlobals& panels, commonkit::LanguageTable* language)
    : QDialog(owner), panels_(panels), language_(language) {
    setObjectName(QStringLiteral("frmMantice"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(4230), Px(1500));

    txtMantice_ = MakeLineEdit(this, "txtMantice", 120, 120, 3975, 285);
    QGroupBox* fraValue = MakeGroupBox(this, "fraValue", 120, 480, 2055, 615);
    // The box is a child of its frame, so its position counts from the frame's corner, not the
    // dialog's.
    txtValue_ = MakeLineEdit(fraValue, "txtValue", 120, 240, 1815, 285);
    QGroupBox* fraMantice = MakeGroupBox(this, "fraMantice", 2280, 480, 1815, 615);
    txtManticeExp_ = MakeLineEdit(fraMantice, "txtManticeExp", 120, 240, 1575, 285);
    for (QLineEdit* e : {txtMantice_, txtValue_, txtManticeExp_}) e->setAlignment(Qt::AlignRight);
    QPushButton* cmdOK = MakeButton(this, "cmdOK", 1560, 1200, 1215, 255);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", 2880, 1200, 1215, 255);
    cmdOK->setDefault(true);
    connect(txtMantice_, &QLineEdit::textChanged, this, [this] { txtMantice_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    tmrMain_ = new QTimer(this);
    tmrMain_->setObjectName(QStringLiteral("tmrMain"));
    tmrMain_->setInterval(100);
    connect(tmrMain_, &QTimer::timeout, this, [this] { tmrMain_Timer(); });
    Form_Load();
    tmrMain_->start();
}

void frmMantice::Form_Load() {
    const commonkit::StringList* m = language_ ? language_->Mantice().get() : nullptr;
    setWindowTitle(SectionText(m, 1, "Число в виде мантиссы"));
    // The frames have no members of their own and are found by the object names given in the
    // constructor; a name changed in one place only would make findChild return null here.
    findChild<QGroupBox*>(QStringLiteral("fraValue"))->setTitle(SectionText(m, 2, "Значение"));
    findChild<QGroupBox*>(QStringLiteral("fraMantice"))->setTitle(SectionText(m, 3, "Мантисса"));
    SetOkCancelTexts(*this, language_);
}

// QLineEdit sends textChanged for setText too, so this also runs when the timer writes the upper
// box.
void frmMantice::txtMantice_Change() {
    const MantissaParts parts = SplitMantissa(txtMantice_->text().toStdString());
    // A box is only written when its text differs, so the caret of the one being typed in stays.
    SetTextIfChanged(txtManticeExp_, QString::fromStdString(parts.Exponent));
    SetTextIfChanged(txtValue_, QString::fromStdString(parts.Value));
}

void frmMantice::tmrMain_Timer() {
    const auto joined = JoinMantissa(txtValue_->text().toStdString(), txtManticeExp_->text().toStdString());
    // While the lower boxes give no joined text, the upper one keeps what it shows.
    if (joined) SetTextIfChanged(txtMantice_, QString::fromStdString(*joined));
}

void frmMantice::cmdOK_Click() {
    // A value of 1.5 with exponent 3 stands for 1500. Either a failed shift or a result that
    // IsNumber rejects ends in the message, before the display text is touched.
    const auto number = ShiftDecimal(txtValue_->text().toStdString(), txtManticeExp_->text().toStdString());
    if (!number || !numcore::NumCore::IsNumber(*number)) {
        ShowInvalidNumber(language_);
        return;
    }
    panels_.DisplayText = *number;
    accept();
}

void frmMantice::cmdCancel_Click() { reject(); }

}  // namespace tallixp
