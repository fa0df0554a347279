#pragma once
// The skin editor's main window: a multiple-document window with the Skin, View, Actions and
// Help menus, the skin commands New, Open and Save, the skin-list commands, and the editor-wide
// state that the preview and the property window share.
#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

#include "commonkit/gui/CommonDialogExtention.h"
#include "skinforge/gui/EditorTexts.h"
#include "skinforge/gui/frmMainSkins.h"
#include "skinforge/gui/SmallDialogs.h"
#include "panelkit/PanelFile.h"

class QAction;
class QMdiArea;
class QMenu;

namespace commonkit {
class LanguageTable;
class Registries;
}
namespace platform {
class SettingsStore;
}
namespace tallixp {
class PanelGlobals;
}

namespace skinforge {

class EditableSkin;
class frmProperties;

class mdiMain : public QMainWindow {
    Q_OBJECT
public:
    // Null store: the process's shared settings store.
    explicit mdiMain(std::shared_ptr<platform::SettingsStore> store = nullptr, QWidget* parent = nullptr);
    ~mdiMain() override;

    void MDIForm_Load();

    void mnuSkinNew_Click();
    void mnuSkinOpen_Click();
    void mnuSave_Click();
    void mnuExit_Click();
    void mnuViewEdit_Click();
    void mnuReLoad_Click();
    void mnuPanelName_Click(int Index);
    void mnuAddSkin_Click();
    void mnuDefaultSkin_Click();
    void mnuRunTallixPro_Click();
    void mnuHelpGo_Click();
    void mnuAbout_Click();

    // Places the preview and the property window; nothing until they exist.
    void FormPosition();
    // Applies the skin's colours and title-button pictures to the preview; nothing until it exists.
    void ApplySkinLook();
    // Reads the heads of the panel files and builds the panel list and the Panels menu anew; a
    // refused file is told once, not again while it stays refused.
    void LoadPanelsList();

    // What the commands do once their dialog has answered.
    void NewSkin(int version);
    // A skin that fails to read is reported and the skin being edited stays.
    bool OpenSkinFile(const std::string& file);
    bool SaveSkinFile(const std::string& file);

    // The open skin; null before the first New or Open.
    std::shared_ptr<EditableSkin> Skin() const { return skin_; }
    const EditorTexts& Texts() const { return texts_; }
    commonkit::Registries& Settings() { return *settings_; }
    // The preview; null before the first New or Open.
    frmMainSkins* Preview() const { return preview_; }
    // The property window; null before the first New or Open.
    frmProperties* Properties() const { return properties_; }
    commonkit::CommonDialogExtention& Dialog() { return dialog_; }
    tallixp::PanelsSmallCollections& Panels() { return panels_; }
    EditTextExchange& EditText() { return editText_; }
    // The language table of the preview's toolbar texts; null until the main window has loaded.
    std::shared_ptr<commonkit::LanguageTable> Language() const { return language_; }
    // The title buttons' pictures of the open skin.
    frmImages Images;

    // Editor-wide state of the preview.
    bool EditMode = false;
    bool PreviewShown = false;
    bool PreviewModified = false;
    // The open skin holds changes not yet saved.
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }

    // How programs start and documents open (tests put their own in).
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& args)>;
    using DocumentOpener = std::function<bool(const QString& file)>;
    void SetProgramStarter(ProgramStarter starter) { startProgram_ = std::move(starter); }
    void SetDocumentOpener(DocumentOpener opener) { openDocument_ = std::move(opener); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* Item(QMenu* menu, const char* name, EditorText text);
    // After a skin came in by New or Open.
    void SkinReplaced();
    // Asks about unsaved changes; true when the caller may go on.
    bool MayDiscard();
    QString SkinsFolder() const;
    void Tell(const QString& text, const QString& title, bool warning = true);

    std::shared_ptr<platform::SettingsStore> store_;
    std::shared_ptr<commonkit::Registries> settings_;
    std::shared_ptr<commonkit::LanguageTable> language_;
    std::unique_ptr<tallixp::PanelGlobals> panelGlobals_;
    tallixp::PanelsSmallCollections panels_;
    EditorTexts texts_;
    commonkit::CommonDialogExtention dialog_;
    EditTextExchange editText_;
    std::shared_ptr<EditableSkin> skin_;
    std::vector<std::string> toldPanels_;
    bool modified_ = false;
    ProgramStarter startProgram_;
    DocumentOpener openDocument_;

    QMdiArea* area_;
    frmMainSkins* preview_ = nullptr;
    frmProperties* properties_ = nullptr;
    QMenu* mnuPanels_ = nullptr;
    QAction* mnuSave_ = nullptr;
    QAction* mnuViewEdit_ = nullptr;
    QAction* mnuReLoad_ = nullptr;
    QAction* mnuAddSkin_ = nullptr;
    QAction* mnuDefaultSkin_ = nullptr;
};

}  // namespace skinforge
