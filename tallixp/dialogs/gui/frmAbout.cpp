#include "tallixp/dialogs/gui/frmAbout.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "commonkit/lang/LanguageTable.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/TP_AboutBox.h"

namespace tallixp {

AboutLinks AboutLinksOf(Global& g) { return g.RegistrySettings ? ReadAboutLinks(*g.RegistrySettings) : AboutLinks{}; }

frmAbout::frmAbout(Global& g, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // RULED: OK stands just below the about box's separator and the window ends just below OK;
    // the design's 6450 x 4440 with OK at 3960 left an empty band of 840 twips above OK.
    constexpr int okTop = TP_AboutBox::kSeparatorTop + TP_AboutBox::kButtonGap, okHeight = 345;
    constexpr int windowHeight = okTop + okHeight + 120;
    setFixedSize(Px(6450), Px(windowHeight));
    TP_AboutBox1_ = new TP_AboutBox(&g.EditionInfo, g.LanguageTable.get(), AboutLinksOf(g), this);
    TP_AboutBox1_->setObjectName(QStringLiteral("TP_AboutBox1"));
    TP_AboutBox1_->setGeometry(Px(120), 0, Px(6255), Px(windowHeight));
    cmdOK_ = MakeButton(this, "cmdOK", 4320, okTop, 1980, okHeight);
    cmdOK_->setText(QStringLiteral("OK"));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdOK_->raise();
    // Esc rejects the dialog, which closes it like OK.
    connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

    const commonkit::StringList* texts = g.LanguageTable ? g.LanguageTable->AboutBox().get() : nullptr;
    setWindowTitle(ReplacePercent(SectionText(texts, 1, "О программе %"), QString::fromLatin1(kAboutProgramName)));
    SetFormFont(this, QStringLiteral("Tahoma"));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

}  // namespace tallixp
