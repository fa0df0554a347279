#include "tallixp/options/gui/frmOptions.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "commonkit/gui/CommonDialogExtention.h"
#include "tallixp/options/gui/OptionsPictures.h"
#include "tallixp/options/gui/TP_OptionsBox.h"

namespace tallixp {

namespace {
int Px(int twips) { return twips / 15; }
}  // namespace

frmOptions::frmOptions(Global& g, QWidget* owner)
    : QDialog(owner), g_(g), copMain_(new TP_OptionsBox(g, this)), cmdOK_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QString::fromUtf8("Настройки"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(OptionsTreePictures()[1]);
    setFixedSize(Px(8820), Px(5145));
    copMain_->setObjectName(QStringLiteral("copMain"));
    copMain_->setGeometry(Px(120), Px(120), Px(8655), Px(4455));
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setText(QStringLiteral("OK"));
    cmdOK_->setGeometry(Px(5760), Px(4680), Px(1455), Px(375));
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setText(QString::fromUtf8("Отмена"));
    cmdCancel_->setGeometry(Px(7320), Px(4680), Px(1455), Px(375));
    cmdCancel_->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmOptions::Form_Load() {
    copMain_->ExecLoad();
    // Captions longer than the design's widen the window, so none is cut.
    const int grow = std::max(0, copMain_->WidthNeeded(Px(8655)) - Px(8655));
    setFixedSize(Px(8820) + grow, Px(5145));
    copMain_->resize(Px(8655) + grow, Px(4455));
    cmdOK_->move(Px(5760) + grow, Px(4680));
    cmdCancel_->move(Px(7320) + grow, Px(4680));
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
        }
    }
    copMain_->BackColor(palette().color(QPalette::Window));
    setWindowTitle(copMain_->TitleCaption());
    cmdOK_->setText(copMain_->OKCaption());
    cmdCancel_->setText(copMain_->CancelCaption());
}

bool frmOptions::ShowModal() {
    Form_Load();
    confirmed_ = false;
    exec();
    return confirmed_;
}

bool frmOptions::event(QEvent* e) {
    // The file and font dialogs of the pages belong to this window.
    if (e->type() == QEvent::WindowActivate) copMain_->Dialogs().hOwner(this);
    return QDialog::event(e);
}

void frmOptions::cmdOK_Click() {
    hide();
    confirmed_ = true;
    copMain_->ExecOK();
    setResult(QDialog::Accepted);
}

void frmOptions::cmdCancel_Click() {
    hide();
    setResult(QDialog::Rejected);
}

}  // namespace tallixp
