#pragma once
// The skin chooser: the listed skins with a preview of the selected one, adding a skin file,
// removing a skin from the list, the skin's author information, starting the skin editor, and
// the choice between the skinned and the classic main window. OK stores the chosen skin (only
// one that loads) and says what the main windows have to do; the caller does it once the
// dialog has closed.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panelkit/program/SkinChoice.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace commonkit {
class TallixSkins;
}

namespace tallixp {

class Global;
class Launcher;
struct SkinObjects;

class frmSkins : public QDialog {
    Q_OBJECT
public:
    // What OK leaves the main windows to do.
    enum class Outcome { None, Reapply, ToSkinned, ToClassic };

    // `skinnedRunning`: the skinned window is the main window now.
    frmSkins(Global& g, SkinObjects& skins, bool skinnedRunning, Launcher& launcher, QWidget* owner = nullptr);
    ~frmSkins() override;

    void Form_Load();
    void lstSkins_Click();
    void chkSkins_Click();
    void cmdAddSkin_Click();
    void cmdDelSkin_Click();
    void cmdOK_Click();
    void cmdAboutSkins_Click();
    void cmdSkinforge_Click();

    Outcome Result() const { return outcome_; }
    const std::vector<std::string>& SkinNames() const { return skinNames_; }
    // The chooser's own model: the skin last selected or added; null before any.
    const std::shared_ptr<commonkit::TallixSkins>& Model() const { return model_; }

    // Asks for the skin file to add: (title, filter, start folder) -> the file, empty when
    // cancelled. The common open dialog unless a test sets its own.
    std::function<std::string(const std::string&, const std::string&, const std::string&)> ChooseFile;
    // Shows the information window; a modal frmSkinAbout unless a test sets its own.
    std::function<void()> ShowAbout;
    // The skin editor's program: the SkinforgePath setting, else skinforge beside this program.
    std::filesystem::path SkinforgeProgram() const;

private:
    void BuildControls();
    void ApplyTexts();
    void UpdateButtons();
    void Preview();

    Global& g_;
    SkinObjects& skins_;
    Launcher& launcher_;
    QWidget* owner_;
    bool skinnedRunning_;
    std::shared_ptr<commonkit::TallixSkins> model_;
    std::vector<std::string> skinNames_;
    bool initialUseSkins_ = false;
    Outcome outcome_ = Outcome::None;

    QCheckBox* chkSkins_ = nullptr;
    QGroupBox* fraSkins_ = nullptr;
    QListWidget* lstSkins_ = nullptr;
    QLabel* imgSkins_ = nullptr;
    QPushButton* cmdAboutSkins_ = nullptr;
    QPushButton* cmdAddSkin_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSkinforge_ = nullptr;
    QPushButton* cmdDelSkin_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace tallixp
