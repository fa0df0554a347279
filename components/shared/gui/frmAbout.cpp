#include "components/shared/gui/frmAbout.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "components/shared/gui/PlacedControl.h"

namespace components {

frmAbout::frmAbout(const AboutText& text, const QIcon& icon, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(text.Caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(TwipsRect(0, 0, 5730, 3045).size());

    auto* imgIcon = PlacedControl<QLabel>(this, "imgIcon", 240, 240, 735, 735);
    const QRect iconRect = TwipsRect(0, 0, 735, 735);
    imgIcon->setPixmap(icon.pixmap(iconRect.size()));
    imgIcon->setScaledContents(true);

    auto* lblTitle = PlacedControl<QLabel>(this, "lblTitle", 1200, 240, 4290, 480);
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblTitle->setText(text.Title);
    auto* lblVersion = PlacedControl<QLabel>(this, "lblVersion", 1200, 780, 4290, 300);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(text.Major).arg(text.Minor).arg(text.Revision));
    auto* lblDescription = PlacedControl<QLabel>(this, "lblDescription", 1200, 1140, 4290, 900);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDescription->setText(text.Description);

    // The etched line: grey over white.
    auto* grey = PlacedControl<QFrame>(this, "linGrey", 120, 2175, 5490, 15);
    grey->setStyleSheet(QStringLiteral("background: #808080;"));
    auto* white = PlacedControl<QFrame>(this, "linWhite", 120, 2190, 5490, 15);
    white->setStyleSheet(QStringLiteral("background: #ffffff;"));

    auto* cmdOK = PlacedControl<QPushButton>(this, "cmdOK", 4200, 2370, 1335, 420);
    cmdOK->setText(text.OK);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace components
