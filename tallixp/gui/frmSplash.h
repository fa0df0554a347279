#pragma once
// The splash window shown while the program starts: artwork, version, progress bar and the
// current step. It closes itself once the main window has finished loading, or at any key.
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "panelkit/program/Global.h"

namespace tallixp {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(Global& g, QWidget* parent = nullptr);

    // Progress (0 to 100) and the state line; once closed the splash stays closed.
    void SetProgress(int value);
    void SetState(const QString& text);
    bool Closed() const { return closed_; }

    // Keeps the skinned window's off-screen proxy out of sight while the skinned window loads.
    std::function<void()> MoveProxyOffScreen;

    QLabel* lblProductName;
    QLabel* lblState;
    QProgressBar* pbrSplash;
    QTimer* tmrSplash;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void tmrSplash_Timer();
    void Unload();
    void PaintArtwork(QPainter& painter) const;

    Global& g_;
    bool closed_ = false;
    QPixmap artwork_;
};

}  // namespace tallixp
