/*
 * Supplies the editor's texts by entry number, from the loaded language section with an English
 * text as the fallback. Load stores the "Skinforge" section in texts_, and the call operator reads
 * from it. The position in kFallback is the entry number, so the array has to keep the order of
 * EditorText and of the language entries: a text inserted in the middle would shift all later
 * ones.
 */
#include "skinforge/gui/EditorTexts.h"

#include "commonkit/registry/Registries.h"
#include "components/shared/lang/LanguageChoice.h"

namespace skinforge {

namespace {

// The English texts, in entry order.
const char* const kFallback[] = {
    "Skinforge for Tallix Pro", "&Skin", "&New", "&Open", "&Save", "E&xit", "&View", "Panels", "&Edit mode",
    "&Update", "&Actions", "&Add this skin to the skin list", "Make this skin &current", "Start Tallix Pro",
    "&Help", "&Contents", "&About...", "Open skin", "Skin files (*.tsk)|*.tsk", "Save skin",
    "Error loading the skin!", "Do you really want to add this skin to the list of available skins?",
    "Do you really want this?", "This skin is already in the skin list!!!", "This skin is already available!",
    "Do you really want to make this skin the current one?", "This skin is not in the skin list!!!",
    "You must add it to the list of available skins first!!!", "This skin is not available!", "Add a new skin",
    "Skin version", "Version 2", "Version 5", "OK", "Cancel", "Edit text", "About %1",
    "Skins for Tallix Pro 0.1", "The skin has changed. Save the changes?", "The skin could not be saved:",
    "The skin list could not be written.", "This skin name cannot be used:", "The program could not be started:",
    "The help could not be opened:", "Save the skin before adding it to the skin list.",
    "The skin file could not be read:", "Help/skinforge_en.html", "Minimize", "Maximize", "Close",
    "Properties", "Edit", "Absolute", "Relative", "Enter the new value of the item:", "New value",
    "All formats (*.bmp;*.jpg;*.gif;*.ico;*.png)|*.bmp;*.jpg;*.gif;*.ico;*.png|BMP|*.bmp|JPEG|*.jpg|GIF|*.gif|ICO|*.ico|PNG|*.png",
    "Choose a picture", "The skin was changed in the preview. Apply the changes?", "Question!",
    "You are changing the skin's version. Do you really want to go on? (Only a change from version 2 to version 5 is possible)",
    "The version must be a whole number from 0 to 255:",
    "The skin list already holds a skin named \"%1\". To add this skin as a skin of its own, give it "
    "another name in NameOf in the property window and save it.",
    "A skin of version %1 does not keep this part's place or size: it stands where the toolbar and the panel "
    "put it.",
    "A skin of version %1 keeps no places of its parts. Change its Version to 5 in the property window to keep "
    "them.",
    "A skin of version %1 does not keep %2: the value stays as it is. Change the skin's Version to keep it.",
};

}  // namespace

// Replaces the section as a whole. Texts fetched earlier are separate QString values and keep
// their old language, so they must be fetched again after a new Load.
void EditorTexts::Load(commonkit::Registries& settings) {
    texts_ = components::LanguageSection(settings, "Skinforge");
}

// Placeholders such as "%1" come back unfilled; the caller puts in the values.
QString EditorTexts::operator()(EditorText n) const {
    // Follows the array's length, so a new entry needs no change here. Neighbouring literals
    // without a comma between them form one entry.
    const auto count = static_cast<int>(sizeof kFallback / sizeof kFallback[0]);
    // A number outside the array gets an empty fallback instead of a read past its end; the
    // section is still asked for that number.
    const char* fallback = n >= 0 && n < count ? kFallback[n] : "";
    return QString::fromStdString(components::SectionText(texts_, n, fallback));
}

}  // namespace skinforge
