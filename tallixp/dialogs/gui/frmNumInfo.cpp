/*
 * Shows the display's number in an editable box together with facts worked out from it. Form_Load
 * fills everything once from the shared display text; later edits do not recount the facts. Each
 * edit passes through txtNumber_Change, which keeps the text on one line, and OK writes it back to
 * the display text once it passes the number check.
 */
#include "tallixp/dialogs/gui/frmNumInfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "commonkit/lang/LanguageTable.h"
#include "numcore/engine/NumCore.h"
#include "panelkit/program/Global.h"
#include "tallixp/app/gui/FontFromDescription.h"
#include "tallixp/dialogs/NumberForms.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

// The panels and the font description are kept by reference, so both must outlive the dialog.
frmNumInfo::frmNumInfo(QWidget* owner, PanelGlobals& panels, const FontDescription& numberFont,
                       commonkit::LanguageTable* language)
    : QDialog(owner), panels_(panels), font_(numberFont), language_(language) {
    setObjectName(QStringLiteral("frmNumInfo"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(6675), Px(4845));

    txtNumber_ = new QPlainTextEdit(this);
    txtNumber_->setObjectName(QStringLiteral("txtNumber"));
    txtNumber_->setGeometry(Px(120), Px(120), Px(6495), Px(2415));
    QGroupBox* fra = MakeGroupBox(this, "fraAnotherInfo", 120, 2640, 6495, 1695);
    // The count lines take the frame's width: the longest Russian text needs more than the designed one.
    lblNumCount_ = MakeLabel(fra, "lblNumCount", 120, 240, 6255, 255);
    lblNumNoDeg_ = MakeLabel(fra, "lblNumNoDeg", 120, 600, 6255, 255);
    lblNumDeg_ = MakeLabel(fra, "lblNumDeg", 120, 960, 6255, 255);
    lblMantice_ = MakeLabel(fra, "lblMantice", 120, 1320, 2655, 255);
    txtMantice_ = MakeLineEdit(fra, "txtMantice", 2880, 1320, 2895, 285);
    txtMantice_->setAlignment(Qt::AlignRight);
    txtMantice_->setReadOnly(true);
    QPalette p = txtMantice_->palette();
    // The read-only box takes the dialog's background colour, so it does not look like a field to
    // type in.
    p.setColor(QPalette::Base, palette().color(QPalette::Window));
    txtMantice_->setPalette(p);
    QPushButton* cmdOK = MakeButton(this, "cmdOK", 3840, 4440, 1335, 375);
    QPushButton* cmdCancel = MakeButton(this, "cmdCancel", 5280, 4440, 1335, 375);
    // Connected before Form_Load, so the text set there is cleaned like typed text.
    connect(txtNumber_, &QPlainTextEdit::textChanged, this, [this] { txtNumber_Change(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    Form_Load();
}

void frmNumInfo::Form_Load() {
    const commonkit::StringList* n = language_ ? language_->NumInfo().get() : nullptr;
    const std::string& display = panels_.DisplayText;
    txtNumber_->setPlainText(QString::fromStdString(display));
    // The facts come from the display string itself, not from the box, whose text may already have
    // lost its line breaks and tabs.
    const NumberFacts facts = NumberInfo(display);
    setWindowTitle(SectionText(n, 1, "Информация о числе"));
    findChild<QGroupBox*>(QStringLiteral("fraAnotherInfo"))->setTitle(SectionText(n, 2, "Другая информация"));
    // Joins a text and its number with one space: a value of 5 with the first built-in text gives
    // "Всего символов в числе: 5".
    auto count = [&](QLabel* label, int index, const char* fallback, std::size_t value) {
        label->setText(SectionText(n, index, fallback) + QLatin1Char(' ') + QString::number(value));
    };
    count(lblNumCount_, 3, "Всего символов в числе:", facts.Count);
    count(lblNumNoDeg_, 4, "Число символов в целочисленной части числа:", facts.IntegerCount);
    count(lblNumDeg_, 5, "Число символов в дробной части числа:", facts.FractionCount);
    lblMantice_->setText(SectionText(n, 6, "Число в виде мантиссы:"));
    txtMantice_->setText(QString::fromStdString(facts.Mantissa));
    SetOkCancelTexts(*this, language_);
}

void frmNumInfo::showEvent(QShowEvent* event) {
    // The description is read at each showing, so a change made to it while the dialog was hidden
    // is picked up.
    txtNumber_->setFont(FontFromDescription(font_, txtNumber_->font()));
    QDialog::showEvent(event);
}

void frmNumInfo::txtNumber_Change() {
    const auto strip = [](QString t) { return t.remove(QChar('\r')).remove(QChar('\n')).remove(QChar('\t')); };
    const QString text = txtNumber_->toPlainText();
    const QString clean = strip(text);
    // This also ends the recursion: setPlainText below sends textChanged again, and that inner
    // call finds nothing left to strip.
    if (clean == text) return;
    // The caret stays after the characters that were before it.
    const int before = static_cast<int>(strip(text.left(txtNumber_->textCursor().position())).size());
    // Replacing the text puts the caret at the start, so its place is worked out beforehand. With
    // "12", a line break and "34", and the caret at 3, the part before it strips to "12", and the
    // caret is set to 2.
    txtNumber_->setPlainText(clean);
    QTextCursor cursor = txtNumber_->textCursor();
    cursor.setPosition(before);
    txtNumber_->setTextCursor(cursor);
}

void frmNumInfo::cmdOK_Click() {
    const std::string text = txtNumber_->toPlainText().toStdString();
    if (!numcore::NumCore::IsNumber(text)) {
        ShowInvalidNumber(language_);
        return;
    }
    // The text goes back just as it stands in the box, without reformatting.
    panels_.DisplayText = text;
    accept();
}

void frmNumInfo::cmdCancel_Click() { reject(); }

}  // namespace tallixp
