#include "tallixp/gui/QtStartupUi.h"

#include <QApplication>

namespace tallixp {

void QtStartupUi::BeforeFirstWindow() {
    if (!beforeFirstWindow_) return;
    const std::function<void()> step = std::move(beforeFirstWindow_);
    beforeFirstWindow_ = nullptr;
    step();
}

void QtStartupUi::ShowSplash() {
    BeforeFirstWindow();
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

bool QtStartupUi::ShowSkinnedWindow() {
    if (!skinned_) return false;
    BeforeFirstWindow();
    return skinned_();
}

bool QtStartupUi::ShowClassicWindow() {
    if (!classic_) return false;
    BeforeFirstWindow();
    return classic_();
}

}  // namespace tallixp
