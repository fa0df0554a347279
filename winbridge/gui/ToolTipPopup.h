#pragma once
// The tooltip window: a small popup with an optional title and title icon, drawn as a rectangle
// or as a balloon whose stem points at its anchor, in the colours given as 0x00BBGGRR.
// QtTipWindow drives it for one tool: on hover after the initial delay, or at the point an
// activation names.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "winbridge/WindowObject.h"

namespace winbridge::gui {

class ToolTipPopup : public QWidget {
    Q_OBJECT
public:
    // How far the stem's tip sits from the balloon's left edge, and the stem's height.
    static constexpr int kStemOffset = 20;
    static constexpr int kStemHeight = 12;

    explicit ToolTipPopup(QWidget* owner, bool balloon);

    void SetContent(const QString& title, ICON icon, const QString& text);
    void SetColours(std::int32_t back, std::int32_t text);
    void SetRightToLeft(bool value);
    bool Balloon() const { return balloon_; }
    // Shows the tip pointing at a screen point: a balloon's stem tip lies on it, a rectangle's
    // top-left corner; centred places the tip's middle there; absolute places its top-left.
    void ShowAt(QPoint anchor, bool centred, bool absolute, bool fade);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect BodyRect() const;
    QPainterPath Outline() const;

    bool balloon_;
    bool rtl_ = false;
    QString title_;
    QString text_;
    ICON icon_ = ICON::NONE;
    QColor back_;
    QColor fore_;
};

class QtTipWindow : public TipWindow {
public:
    QtTipWindow(QWidget* owner, std::uint32_t style);
    ~QtTipWindow() override;

    bool HasTool(const WindowObject& control) const override;
    void AddTool(std::shared_ptr<WindowObject> control, std::uint32_t flags, const std::string& text) override;
    void RemoveTool() override;
    void SetTitle(ICON icon, const std::string& title) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;
    std::int32_t Delay(DELAYTIME which) const override;
    void SetDelay(DELAYTIME which, std::int32_t milliseconds) override;
    std::int32_t BackColor() const override { return back_; }
    void SetBackColor(std::int32_t colour) override;
    std::int32_t TextColor() const override { return fore_; }
    void SetTextColor(std::int32_t colour) override;
    void TrackPosition(std::int32_t x, std::int32_t y) override;
    void TrackActivate(bool show) override;

    ToolTipPopup* Popup() const { return popup_.data(); }

    // The system's delays: initial 500 ms, shown for ten times that, reshown after a fifth.
    static constexpr std::int32_t kInitialDefault = 500;

private:
    class HoverFilter;
    void Refresh();
    void Show(QPoint anchor);
    void Hide();
    void Entered();

    QPointer<ToolTipPopup> popup_;
    std::uint32_t style_;
    std::shared_ptr<WindowObject> tool_;
    QPointer<QWidget> toolWidget_;
    std::unique_ptr<QObject> hover_;
    std::uint32_t flags_ = 0;
    QString text_;
    QString title_;
    ICON icon_ = ICON::NONE;
    std::int32_t back_;
    std::int32_t fore_;
    std::int32_t initial_ = kInitialDefault;
    std::int32_t autopop_ = 10 * kInitialDefault;
    std::int32_t reshow_ = kInitialDefault / 5;
    QPoint track_;
    QTimer showTimer_;
    QTimer popTimer_;
    QElapsedTimer sinceHidden_;
};

}  // namespace winbridge::gui
