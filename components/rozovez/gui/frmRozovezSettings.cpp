/*
 * Builds a small fixed-size dialog whose check box mirrors one flag, and moves that flag between
 * the stored settings, the shared Program and the screen. The constructor takes the captions from
 * the language table, so the table has to be filled before the dialog is made. OK copies the box
 * into the Program and the settings and then accepts; Cancel rejects and writes nothing. The
 * Program is held by reference and must outlive the dialog.
 */
#include "components/rozovez/gui/frmRozovezSettings.h"

#include <QCheckBox>
#include <QPushButton>

#include "components/rozovez/app/Program.h"
#include "components/shared/gui/TwipsRect.h"

namespace rozovez {

namespace {
constexpr auto Twips = components::TwipsRect;
}  // namespace

frmRozovezSettings::frmRozovezSettings(QWidget* owner, Program& program) : QDialog(owner), p_(program) {
    setObjectName("frmRozovezSettings");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::TwipsToPixels(4170), platform::TwipsToPixels(2535 - 400));
    chkPointLines_ = new QCheckBox(this);
    chkPointLines_->setObjectName("chkPointLines");
    chkPointLines_->setGeometry(Twips(120, 360, 3375, 255));
    cmdOK_ = new QPushButton(this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setGeometry(Twips(1560, 1560, 1215, 375));
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(this);
    cmdCancel_->setObjectName("cmdCancel");
    cmdCancel_->setGeometry(Twips(2880, 1560, 1215, 375));

    auto& lang = p_.Language;
    // The window's caption is the language file's settings window text.
    setWindowTitle(QString::fromStdString(lang.Settings()->CaptionFromKey("0")));
    chkPointLines_->setText(QString::fromStdString(lang.Settings()->CaptionFromKey("chkPointLines")));
    cmdOK_->setText(QString::fromStdString(lang.Buttons()->Item(1)));
    cmdCancel_->setText(QString::fromStdString(lang.Buttons()->Item(2)));

    // Settings is dereferenced here, so it must be set before the dialog is built. The stored
    // value replaces whatever PointLines held, and Cancel does not bring the earlier value back.
    p_.PointLines = LoadPointLines(*p_.Settings);
    chkPointLines_->setChecked(p_.PointLines);

    connect(cmdOK_, &QPushButton::clicked, this, &frmRozovezSettings::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmRozovezSettings::cmdCancel_Click);
}

void frmRozovezSettings::cmdOK_Click() {
    p_.PointLines = chkPointLines_->isChecked();
    SavePointLines(*p_.Settings, p_.PointLines);
    accept();
}

void frmRozovezSettings::cmdCancel_Click() { reject(); }

}  // namespace rozovez
