#pragma once
// fracto's texts: the sections of the suite's language file that its windows read, filled once
// at start-up by LoadLanguageTable. Every member exists from its first read, so a section that
// was not read is an empty list whose items read as empty text.
#include <memory>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/MessageCollections.h"
#include "commonkit/lang/PageCollections.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/skins/FirstRead.h"
#include "commonkit/strings/StringList.h"

namespace fracto {

#define FRACTO_LANG_MEMBER(Type, Name)                                                               \
public:                                                                                              \
    const std::shared_ptr<Type>& Name() { return commonkit::CreatedOnFirstRead(Name##_); }           \
    void Name(std::shared_ptr<Type> value) { Name##_ = std::move(value); }                           \
                                                                                                     \
private:                                                                                             \
    std::shared_ptr<Type> Name##_;

class FractionsLangItem {
    FRACTO_LANG_MEMBER(commonkit::StringList, Common)
    FRACTO_LANG_MEMBER(commonkit::StringList, NewFraction)
    FRACTO_LANG_MEMBER(commonkit::StringList, CalcFraction)
    FRACTO_LANG_MEMBER(commonkit::MenuItem, Menu)
    FRACTO_LANG_MEMBER(commonkit::ToolBoxItem, Toolbar)
};

class TableLangItem {
    FRACTO_LANG_MEMBER(commonkit::StringList, TableOptions)
};

class TarifsLangItem {
    FRACTO_LANG_MEMBER(commonkit::StringList, Common)
    FRACTO_LANG_MEMBER(commonkit::MenuItem, Menu)
};

class EditTarifsLang {
    FRACTO_LANG_MEMBER(commonkit::StringList, Common)
    FRACTO_LANG_MEMBER(commonkit::MenuItem, Menu)
};

class LangApp {
    FRACTO_LANG_MEMBER(commonkit::StringList, RegMessages)
    // Common: caption and frame texts; page k + 1: the unit names of kind k.
    FRACTO_LANG_MEMBER(commonkit::PageCollections, TransUnitFrame)
    FRACTO_LANG_MEMBER(commonkit::MessageCollections, AddTarifMessages)
    FRACTO_LANG_MEMBER(TableLangItem, Table)
    // Item 1 the caption, item 2 the frame caption, items 3 onward the number modes.
    FRACTO_LANG_MEMBER(commonkit::StringList, NumberType)
    // Item 1 OK, item 2 Cancel, item 3 Apply.
    FRACTO_LANG_MEMBER(commonkit::StringList, Buttons)
    FRACTO_LANG_MEMBER(commonkit::StringList, AddTarif)
    FRACTO_LANG_MEMBER(EditTarifsLang, EditTarifs)
    FRACTO_LANG_MEMBER(TarifsLangItem, Tarifs)
    FRACTO_LANG_MEMBER(commonkit::StringList, SimpleNum)
    FRACTO_LANG_MEMBER(FractionsLangItem, Fraction)
    // The number-set window: common texts and its four tab pages.
    FRACTO_LANG_MEMBER(commonkit::PageCollections, CalcMore)
};

#undef FRACTO_LANG_MEMBER

}  // namespace fracto
