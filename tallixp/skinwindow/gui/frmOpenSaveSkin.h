#pragma once
// The number manager of the skinned main window: the classic manager's pane, search, browse,
// open and save, in a borderless window whose title, frame, picture buttons and colours come from
// the current skin (rebuilt at every activation), dragged by its title. Two page buttons switch
// between the numbers and the search page; the search page's folder button picks the folder.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "tallixp/numlist/gui/frmOpenSave.h"
#include "skinkit/mainwindow/SkinnedFrame.h"
#include "tallixp/skinwindow/gui/SkinnedFramePieces.h"

namespace imagebtn {
class ImageButton;
}
namespace imagectl {
class ImageXButton;
}

namespace tallixp {

class frmMenu;
struct SkinObjects;

class frmOpenSaveSkin : public frmOpenSave {
    Q_OBJECT
public:
    frmOpenSaveSkin(NumberManagerShared shared, SkinObjects& skins, const frmMenu& menu, QWidget* parent = nullptr);
    ~frmOpenSaveSkin() override;

    // A press on page button 0 (numbers) or 1 (search).
    void imbType_MouseDown(int index);
    void cmdBrowsePath_Click() override;
    // Cancel and the close picture: the window goes.
    void Unload();
    bool Unloaded() const { return unloaded_; }
    const FramePlan& Frame() const { return plan_; }

    // The folder browser: the starting folder in, the chosen one out (empty when cancelled).
    // Tests replace it.
    std::function<std::string(const std::string& folder)> FolderDialog;
    // Runs each time the window hides (the opener paints its own title active again).
    std::function<void()> Hidden;

protected:
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The constructor's parts.
    void MakeTitle();
    void MakeTypeButtons();
    void MakeSkinButtons();
    void Load();
    void ShowPage(int index);
    void ApplySkin();
    // The pointer over the window's own surface, a picture button or the pane.
    void SurfaceMove();
    void ButtonMove(const QObject* over);
    void PaneMove();

    SkinObjects& skins_;
    const frmMenu& menu_;
    FramePlan plan_;
    bool unloaded_ = false;
    int page_ = 0;

    FramePieces pieces_{};
    std::unique_ptr<FrameMouse> mouse_;
    QLabel* lblTitle_ = nullptr;
    QLabel* imgIcon_ = nullptr;
    std::array<imagectl::ImageXButton*, 2> imbType_{};
    imagebtn::ImageButton* imbBrowse_ = nullptr;
    imagebtn::ImageButton* imbCancel_ = nullptr;
    imagebtn::ImageButton* imbOpen_ = nullptr;
    imagebtn::ImageButton* imbSave_ = nullptr;
};

}  // namespace tallixp
