/*
 * Builds two fixed-size dialogs in code, placing their controls in twips and taking their captions
 * from the language file's entries. Each OK handler stores its result before calling accept(), and
 * each Cancel handler calls reject(), whose rejected signal resets the outcome, so every way out
 * but OK ends alike. The caller reads the result after the dialog closes: from getters in the
 * first, from the struct it passed in for the second.
 */
#include "skinforge/gui/SmallDialogs.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "components/shared/gui/PlacedControl.h"

namespace skinforge {

using components::PlacedControl;

frmSkinNew::frmSkinNew(const EditorTexts& texts, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmSkinNew"));
    setWindowTitle(texts(txtNewTitle));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(components::TwipsRect(0, 0, 4680, 1320).size());
    auto* frame = PlacedControl<QGroupBox>(this, "fraVersion", 120, 60, 2895, 1095);
    frame->setTitle(texts(txtNewFrame));
    cboVersion_ = PlacedControl<QComboBox>(frame, "cboVersion", 120, 420, 2655, 360);
    cboVersion_->addItem(texts(txtVersion2));
    cboVersion_->addItem(texts(txtVersion5));
    // Index 1 is version 5, which is also the initial value of version_, so box and getter agree
    // before OK.
    cboVersion_->setCurrentIndex(1);
    auto* ok = PlacedControl<QPushButton>(this, "cmdOK", 3240, 150, 1275, 405);
    ok->setText(texts(txtOK));
    ok->setDefault(true);
    auto* cancel = PlacedControl<QPushButton>(this, "cmdCancel", 3240, 690, 1275, 405);
    cancel->setText(texts(txtCancel));
    connect(ok, &QPushButton::clicked, this, &frmSkinNew::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmSkinNew::cmdCancel_Click);
    // Esc and the close box reject, which is Cancel.
    connect(this, &QDialog::rejected, this, [this] { accepted_ = false; });
}

void frmSkinNew::cmdOK_Click() {
    // Depends on the order of the addItem calls: index 0 gives 2, any other index gives 5.
    version_ = cboVersion_->currentIndex() == 0 ? 2 : 5;
    accepted_ = true;
    accept();
}

void frmSkinNew::cmdCancel_Click() { reject(); }

// Only a reference to exchange is kept, so the struct must outlive the dialog.
frmEditText::frmEditText(const EditorTexts& texts, EditTextExchange& exchange, QWidget* owner)
    : QDialog(owner), exchange_(exchange) {
    setObjectName(QStringLiteral("frmEditText"));
    setWindowTitle(texts(txtEditTextTitle));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(components::TwipsRect(0, 0, 4680, 2385).size());
    txtValue_ = PlacedControl<QPlainTextEdit>(this, "txtValue", 120, 120, 4425, 1575);
    txtValue_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The edit box works with bare LF, so CR LF is folded here and restored in cmdOK_Click:
    // "a\r\nb" shows as two lines and returns unchanged.
    txtValue_->setPlainText(QString::fromStdString(exchange_.EditTextValue).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    auto* ok = PlacedControl<QPushButton>(this, "cmdOK", 1920, 1800, 1275, 405);
    ok->setText(texts(txtOK));
    auto* cancel = PlacedControl<QPushButton>(this, "cmdCancel", 3270, 1800, 1275, 405);
    cancel->setText(texts(txtCancel));
    connect(ok, &QPushButton::clicked, this, &frmEditText::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmEditText::cmdCancel_Click);
    connect(this, &QDialog::rejected, this, [this] { exchange_.EditTextOK = 0; });
}

void frmEditText::cmdOK_Click() {
    exchange_.EditTextOK = 1;
    exchange_.EditTextValue = txtValue_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
    accept();
}

void frmEditText::cmdCancel_Click() { reject(); }

}  // namespace skinforge
