#pragma once
// Every text of one user-interface language, loaded from a language file: captions, menu and
// toolbar texts, button captions, messages and option pages, by section and number or by key.
//
// Numbered text n of a section is Item(n + 1) of its StringList (key n). Object properties are
// created empty on first use, so a section that was never loaded reads as empty.
//
// Creating a table sets the library's start-log switch from the setting UseStartLog of
// Software\Tallix\Pro; the start log (start.log in the data folder) then traces the load.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/MessageCollections.h"
#include "commonkit/lang/PageCollections.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/registry/Registries.h"
#include "commonkit/strings/StringList.h"

namespace commonkit {

// RULED: a language file (the suite's tables and the programs' own) is read up to 4 MiB, over
// thirty times the largest shipped one.
inline constexpr std::size_t kLanguageFileLimit = std::size_t{4} << 20;

class LanguageTable {
public:
    // settings: where the language folder and the start-log switch are read; none means the
    // process's shared settings store.
    explicit LanguageTable(std::shared_ptr<Registries> settings = nullptr);

#define TALLIX_LANGUAGE_SECTION(Type, Name)                                                     \
    const std::shared_ptr<Type>& Name() { return Get(Name##_); }                                \
    void Name(std::shared_ptr<Type> value) { Name##_ = std::move(value); }

    TALLIX_LANGUAGE_SECTION(StringList, Printing)
    TALLIX_LANGUAGE_SECTION(StringList, RunScript)
    TALLIX_LANGUAGE_SECTION(StringList, Histories)
    TALLIX_LANGUAGE_SECTION(StringList, Plugins)
    TALLIX_LANGUAGE_SECTION(StringList, Mantice)
    TALLIX_LANGUAGE_SECTION(StringList, Scripts)
    TALLIX_LANGUAGE_SECTION(StringList, MainTexts)
    TALLIX_LANGUAGE_SECTION(StringList, Language)
    TALLIX_LANGUAGE_SECTION(StringList, Colors)
    TALLIX_LANGUAGE_SECTION(MessageCollections, Messages)
    TALLIX_LANGUAGE_SECTION(ToolBoxItem, Toolbar)
    TALLIX_LANGUAGE_SECTION(StringList, TypeNum)
    TALLIX_LANGUAGE_SECTION(StringList, Buttons)
    TALLIX_LANGUAGE_SECTION(StringList, SplashLoad)
    TALLIX_LANGUAGE_SECTION(StringList, Splash)
    TALLIX_LANGUAGE_SECTION(StringList, Skins)
    TALLIX_LANGUAGE_SECTION(StringList, SkinAbout)
    TALLIX_LANGUAGE_SECTION(StringList, Progress)
    TALLIX_LANGUAGE_SECTION(StringList, OpenSave)
    TALLIX_LANGUAGE_SECTION(StringList, NumInfo)
    TALLIX_LANGUAGE_SECTION(StringList, MemList)
    TALLIX_LANGUAGE_SECTION(PageCollections, OptionsBox)
    TALLIX_LANGUAGE_SECTION(StringList, AboutBox)
    TALLIX_LANGUAGE_SECTION(MenuItem, MenuMem)
    // Not filled from the language file; kept for the programs that fill it themselves.
    TALLIX_LANGUAGE_SECTION(ToolBoxItem, MainToolBox)
    TALLIX_LANGUAGE_SECTION(MenuItem, MainMenu)
    TALLIX_LANGUAGE_SECTION(MenuItem, MenuBtn)
    // The texts of the shipped panels by "name" (the panel's caption), "name,n" (button n's
    // caption) and "name,n,tip" (its tooltip): the optional section "/Panels" of entry lines
    // "Item(key)=text" among the programs' own sections after the options part.
    TALLIX_LANGUAGE_SECTION(MenuItem, PanelTexts)
#undef TALLIX_LANGUAGE_SECTION

    // The language's English name ("Russian", "English") and its help file.
    const std::string& EngCaption() const { return engCaption_; }
    void EngCaption(std::string value) { engCaption_ = std::move(value); }
    const std::string& HelpFile() const { return helpFile_; }
    void HelpFile(std::string value) { helpFile_ = std::move(value); }

    // Reads FileName (a name without folder) from the folder of the setting
    // Software\Tallix\Settings\Languages, appending its texts to the sections. A file that is
    // not a language file, of a later version or damaged anywhere (truncated included) is
    // reported in a message and gives false; the sections read before stay filled.
    // A missing file raises RuntimeError 53; a pipe, a device, a folder, a file past its bound or
    // one that cannot be read is not waited on: a message says why, and it gives false.
    bool LanguageLoad(const std::string& FileName);

private:
    template <class T>
    static const std::shared_ptr<T>& Get(std::shared_ptr<T>& p) {
        if (!p) p = std::make_shared<T>();
        return p;
    }

    std::shared_ptr<Registries> settings_;
    std::string engCaption_;
    std::string helpFile_;
    std::shared_ptr<StringList> Printing_, RunScript_, Histories_, Plugins_, Mantice_, Scripts_, MainTexts_,
        Language_, Colors_, TypeNum_, Buttons_, SplashLoad_, Splash_, Skins_, SkinAbout_, Progress_, OpenSave_,
        NumInfo_, MemList_, AboutBox_;
    std::shared_ptr<MessageCollections> Messages_;
    std::shared_ptr<ToolBoxItem> Toolbar_, MainToolBox_;
    std::shared_ptr<PageCollections> OptionsBox_;
    std::shared_ptr<MenuItem> MenuMem_, MainMenu_, MenuBtn_, PanelTexts_;
};

// Where a language file is read: in a folder of the suite (the data or the program folder, or
// none given) the user's own copy in the data folder first, then the shipped one; else the
// file in the folder itself.
std::filesystem::path LanguageFilePath(const std::string& folder, const std::string& fileName);

}  // namespace commonkit
