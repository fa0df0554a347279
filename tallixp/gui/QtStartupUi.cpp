#include "tallixp/gui/QtStartupUi.h"

#include <QApplication>

namespace tallixp {

void QtStartupUi::ShowSplash() {
    if (!splash_) splash_ = std::make_unique<frmSplash>(g_);
    // Shown without a modal loop; no message loop runs during the start, so paint it now.
    splash_->show();
    splash_->repaint();
    QApplication::processEvents();
}

void QtStartupUi::SplashProgress(int value) {
    if (splash_) splash_->SetProgress(value);
}

void QtStartupUi::SplashState(const std::string& text) {
    if (splash_) splash_->SetState(QString::fromStdString(text));
}

}  // namespace tallixp
