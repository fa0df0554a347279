#pragma once
// The editor's texts: the numbered entries of the "Skinforge" section of the user's language file.
#include <QString>

#include "commonkit/strings/StringList.h"

namespace commonkit {
class Registries;
}

namespace skinforge {

// Entry numbers of the section.
enum EditorText : int {
    txtCaption = 0, txtMenuSkin, txtMenuNew, txtMenuOpen, txtMenuSave, txtMenuExit, txtMenuView, txtMenuPanels,
    txtMenuEdit, txtMenuReload, txtMenuActions, txtMenuAddSkin, txtMenuDefaultSkin, txtMenuRunPro, txtMenuHelp,
    txtMenuHelpGo, txtMenuAbout, txtOpenTitle, txtSkinFilter, txtSaveTitle, txtLoadErrorTitle, txtAddAsk,
    txtAskTitle, txtAlreadyListed, txtAlreadyListedTitle, txtCurrentAsk, txtNotListed1, txtNotListed2,
    txtNotListedTitle, txtNewTitle, txtNewFrame, txtVersion2, txtVersion5, txtOK, txtCancel, txtEditTextTitle,
    txtAboutCaption, txtAboutComments, txtUnsavedAsk, txtSaveFailed, txtListWriteFailed, txtBadName,
    txtStartFailed, txtHelpFailed, txtSaveFirst, txtFileNotFound, txtHelpFile, txtTipMin, txtTipMax, txtTipClose,
    txtPropertiesTitle, txtEditValue, txtAbsolute, txtRelative, txtNewValuePrompt, txtNewValueTitle, txtPictureFilter,
    txtPictureTitle, txtApplyAsk, txtQuestion, txtVersionAsk, txtBadVersion, txtAlreadyListedName, txtPartNotKept,
    txtPlacesNotKept, txtPropertyNotKept,
};

class EditorTexts {
public:
    // Reads the section of the language file the user chose.
    void Load(commonkit::Registries& settings);
    // Entry n, or the English fallback when the file lacks it.
    QString operator()(EditorText n) const;

private:
    commonkit::StringList texts_;
};

}  // namespace skinforge
