#pragma once
// The progress window of the skinned main window: the classic window's run, cancel, hide and
// save, in a borderless window whose title, frame, buttons and colours come from the current
// skin, with a picture bar where the skin has one, a drawn close button with its hover and
// pressed looks, and a drag by the title.
#include <QLabel>
#include <array>
#include <memory>

#include "tallixp/gui/frmProgress.h"
#include "skinkit/mainwindow/SkinnedFrame.h"
#include "tallixp/skinwindow/gui/SkinnedFramePieces.h"

namespace imagebtn {
class ImageButton;
}
namespace imagectl {
class ImageProgressBar;
}

namespace tallixp {

class frmMainSkins;
class frmMenu;
struct SkinObjects;

class frmProgressSkins : public frmProgress {
    Q_OBJECT
public:
    frmProgressSkins(Global& g, PanelGlobals& panels, GroupPanel& panel, frmMainSkins& main, SkinObjects& skins,
                     const frmMenu& menu);
    ~frmProgressSkins() override;

    // Refused, like the classic window, while a calculation runs.
    static void ShowProgressWindow(Global& g, PanelGlobals& panels, GroupPanel& panel, frmMainSkins& main,
                                   SkinObjects& skins, const frmMenu& menu);

    void tmrMain_Timer() override;
    void cmdCancel_Click() override;
    void cstProgress_MouseDblClick(int Button, int Id) override;
    void HoverReset();

    // The percentage text: the percent rounded to 3 decimals, a space and "%".
    static QString PercentText(float shownValue);
    // The frame the skin gives this window now.
    const FramePlan& Frame() const { return plan_; }

protected:
    std::int32_t WindowStyle() const override { return 1; }
    void ApplyTexts() override;
    QString ShownPercentText() const override;
    void ShowFrame(const QIcon& frame) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* AddImage(const char* name);
    void ApplyFrame();
    bool PictureBarShown() const;

    frmMainSkins& skinnedMain_;
    SkinObjects& skins_;
    const frmMenu& menu_;
    FramePlan plan_;

    FramePieces pieces_{};
    QLabel* imgIcon_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    imagectl::ImageProgressBar* ipbMain_ = nullptr;
    imagebtn::ImageButton* imbCancel_ = nullptr;
    std::unique_ptr<FrameMouse> mouse_;
};

}  // namespace tallixp
