/*
 * Shows the memory list as a modal dialog in the skinned frame and hands the chosen number to the
 * panels. The constructor lays out the list, buttons and frame with built-in Russian captions;
 * Form_Load later puts in the texts of the language table and fills the list. ShowModal ties these
 * together, loading and centring before the first showing. Form_Activate applies the current skin.
 * The button handlers pass the list widget to the shared memory-list actions and decide whether
 * the window stays, hides or unloads.
 */
#include "tallixp/skinwindow/gui/frmMemListSkin.h"

#include <QCoreApplication>
#include <QLabel>
#include <exception>

#include "commonkit/lang/LanguageTable.h"
#include "commonkit/log/TallixErrorsControl.h"
#include "skinkit/model/TallixSkins.h"
#include "controls/imagebtn/gui/ImageButton.h"
#include "controls/imagectl/gui/QtBridge.h"
#include "skinkit/SkinColours.h"
#include "tallixp/app/gui/HelpersForm.h"
#include "tallixp/dialogs/gui/DialogTexts.h"
#include "tallixp/dialogs/gui/MemListActions.h"
#include "tallixp/numlist/gui/TP_NumList.h"
#include "panelkit/PanelGlobals.h"

namespace tallixp {

using imagectl::Px;

// Only builds the controls; the number list is not filled until Form_Load.
frmMemListSkin::frmMemListSkin(Global& g, PanelGlobals& panels, SkinObjects& skins, frmMenu& menu, QWidget* owner)
    : SkinDialog("frmMemListSkin", 7725, 4470, skinkit::FrameStyle::MemoryList(), skins, menu, owner),
      g_(g),
      panels_(panels),
      errGo_(std::make_unique<commonkit::TallixErrorsControl>(g.DataFolder)),
      nmlMain_(new TP_NumList(MemListShared(g, panels), this)) {
    setWindowTitle(QString::fromUtf8("Список чисел"));
    nmlMain_->setObjectName(QStringLiteral("nmlMain"));
    nmlMain_->setGeometry(Px(360), Px(500), Px(7215), Px(3375));
    imbClear_ = AddButton("imbClear", 4200, 3960, 1095, 375, "Очистить", 9.75, 57, 261);
    imbOK_ = AddButton("imbOK", 5400, 3960, 1095, 375, "Вставить", 9.75, 57, 261);
    imbCancel_ = AddButton("imbCancel", 6600, 3960, 975, 375, "Отмена", 9.75, 57, 261);
    // Title left, middle, right; the sides; bottom left, middle, right; the title text; close.
    AddFrame({{0, 0, 2025, 450}, {2040, 0, 1575, 495}, {6240, 0, 1455, 495},
              {0, 360, 90, 5175}, {7560, 360, 90, 5055},
              {360, 4200, 1215, 135}, {2160, 4200, 2295, 135}, {5040, 4200, 1335, 135},
              {120, 75, 2175, 375}, {7320, 120, 255, 255}});
    // The title label is one of the frame's pieces, so this has to follow AddFrame.
    frame_->Piece("lblTitle")->setText(QString::fromUtf8("Список чисел"));
    connect(imbOK_, &imagectl::PictureButtonWidget::Click, this, [this] { imbOK_Click(); });
    connect(imbClear_, &imagectl::PictureButtonWidget::Click, this, [this] { imbClear_Click(); });
    connect(imbCancel_, &imagectl::PictureButtonWidget::Click, this, [this] { imbCancel_Click(); });
    // A pointer that has moved from a button onto the list takes the button's highlight away.
    connect(nmlMain_, &TP_NumList::MouseMove, this, [this] { frame_->ResetButtonViews(); });
    ExitApp = [] { QCoreApplication::exit(0); };
    // The handler reads ExitApp when it is called, so a function assigned later replaces the
    // default, and an empty one skips the exit. PastWrite runs in either case.
    errGo_->OnExitApp([this] {
        errGo_->PastWrite();
        if (ExitApp) ExitApp();
    });
}

// Defined here, where TallixErrorsControl is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
frmMemListSkin::~frmMemListSkin() = default;

void frmMemListSkin::Form_Load() {
    // Set before the work starts, so a load that throws still counts as done for ShowModal.
    loaded_ = true;
    try {
        errGo_->AddHistory("frmMemList: Form_Load");
        SetFormFont(this, QStringLiteral("Tahoma"));
        const commonkit::StringList* texts = g_.LanguageTable ? g_.LanguageTable->MemList().get() : nullptr;
        QLabel* title = frame_->Piece("lblTitle");
        title->setText(SectionText(texts, 1, "Список чисел"));
        // The label takes the size of its new text, so this must come after setText.
        title->adjustSize();
        imbCancel_->Core().Caption(SectionText(texts, 4, "Отмена").toStdString());
        imbOK_->Core().Caption(SectionText(texts, 5, "Вставить").toStdString());
        imbClear_->Core().Caption(SectionText(texts, 9, "Очистить").toStdString());
        OpenMemList(*nmlMain_, g_);
        const commonkit::StringList* buttons = g_.LanguageTable ? g_.LanguageTable->Buttons().get() : nullptr;
        frame_->Piece("imgClose")->setToolTip(SectionText(buttons, 7, "Закрыть"));
    } catch (const std::exception&) {
        hide();
        ReportLoadError(*errGo_, "frmMemListSkin");
    }
}

// exec() blocks until the dialog is closed or hidden, so loading and centring have to come first.
void frmMemListSkin::ShowModal() {
    if (!loaded_) {
        Form_Load();
        Centre();
    }
    exec();
}

// Without a skin the window keeps its present look. With one, colours and frame are made anew from
// it.
void frmMemListSkin::Form_Activate() {
    const commonkit::TallixSkins* s = frame_->Skin();
    if (!s) return;
    frame_->PlaceCloseButton();
    frame_->SingleTitleStep();
    QLabel* title = frame_->Piece("lblTitle");
    // Works on a copy of the palette and changes the text role alone, so the label's other colours
    // survive.
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, SkinQColor(s->ColorCaption()));
    title->setPalette(p);
    nmlMain_->BackColor(s->StandartColor());
    // The text colour is derived from the same colour the background was just given, so the two
    // must change together.
    nmlMain_->ForeColor(skinkit::SkinTextColor(*s, s->StandartColor()));
    frame_->Colours();
    frame_->BuildFrame();
    frame_->SkinButtonsAligned();
}

void frmMemListSkin::imbOK_Click() {
    // The value chosen when Insert was pressed, whatever the save does.
    panels_.DisplayText = nmlMain_->Value();
    // Saving comes before hiding, and the window is hidden rather than unloaded.
    SaveMemList(*nmlMain_, g_.LanguageTable.get());
    hide();
    // Setting the result after hide() still counts: exec() returns only once this handler has
    // finished.
    setResult(QDialog::Accepted);
}

// The dialog stays open; only the list is worked on.
void frmMemListSkin::imbClear_Click() { AskClearMemList(*nmlMain_, g_.LanguageTable.get()); }

void frmMemListSkin::imbCancel_Click() { Unload(); }

}  // namespace tallixp
