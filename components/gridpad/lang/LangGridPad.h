#pragma once
// The texts of every gridpad window, filled once at start-up by LoadLanguage from the suite's
// language file. Every holder member is made empty on its first read and can be replaced whole.
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/skins/FirstRead.h"
#include "commonkit/strings/StringList.h"
#include "components/shared/lang/LanguageFileHead.h"
#include "components/shared/lang/StatisticLangItem.h"

namespace commonkit {
class Registries;
}

namespace gridpad {

using commonkit::CreatedOnFirstRead;
using commonkit::StringList;

// The texts of the main window and its dialogs (sections Table, TableOptions, DBLogin, NewDB,
// AddField).
class TableLangItem {
public:
    const std::shared_ptr<StringList>& NewDataBase() { return CreatedOnFirstRead(newDataBase_); }
    void NewDataBase(std::shared_ptr<StringList> v) { newDataBase_ = std::move(v); }
    const std::shared_ptr<StringList>& Login() { return CreatedOnFirstRead(login_); }
    void Login(std::shared_ptr<StringList> v) { login_ = std::move(v); }
    const std::shared_ptr<StringList>& AddField() { return CreatedOnFirstRead(addField_); }
    void AddField(std::shared_ptr<StringList> v) { addField_ = std::move(v); }
    // The item lines of Table before its Menu part.
    const std::shared_ptr<StringList>& Common() { return CreatedOnFirstRead(common_); }
    void Common(std::shared_ptr<StringList> v) { common_ = std::move(v); }
    const std::shared_ptr<StringList>& TableOptions() { return CreatedOnFirstRead(tableOptions_); }
    void TableOptions(std::shared_ptr<StringList> v) { tableOptions_ = std::move(v); }
    const std::shared_ptr<commonkit::ToolBoxItem>& ToolBar() { return CreatedOnFirstRead(toolBar_); }
    void ToolBar(std::shared_ptr<commonkit::ToolBoxItem> v) { toolBar_ = std::move(v); }
    const std::shared_ptr<commonkit::MenuItem>& Menu() { return CreatedOnFirstRead(menu_); }
    void Menu(std::shared_ptr<commonkit::MenuItem> v) { menu_ = std::move(v); }

private:
    std::shared_ptr<StringList> newDataBase_, login_, addField_, common_, tableOptions_;
    std::shared_ptr<commonkit::ToolBoxItem> toolBar_;
    std::shared_ptr<commonkit::MenuItem> menu_;
};

class LangApp {
public:
    const std::shared_ptr<components::StatisticLangItem>& Statistic() { return CreatedOnFirstRead(statistic_); }
    void Statistic(std::shared_ptr<components::StatisticLangItem> v) { statistic_ = std::move(v); }
    const std::shared_ptr<TableLangItem>& Table() { return CreatedOnFirstRead(table_); }
    void Table(std::shared_ptr<TableLangItem> v) { table_ = std::move(v); }
    const std::shared_ptr<StringList>& NumberType() { return CreatedOnFirstRead(numberType_); }
    void NumberType(std::shared_ptr<StringList> v) { numberType_ = std::move(v); }
    // 1 OK, 2 Cancel, 4 Browse.
    const std::shared_ptr<StringList>& Buttons() { return CreatedOnFirstRead(buttons_); }
    void Buttons(std::shared_ptr<StringList> v) { buttons_ = std::move(v); }

private:
    std::shared_ptr<components::StatisticLangItem> statistic_;
    std::shared_ptr<TableLangItem> table_;
    std::shared_ptr<StringList> numberType_, buttons_;
};

using components::LanguageLoadResult;

// Reads the file into the holders, section by section in the suite's fixed order, and stops at
// the first line out of place (a file that cannot be read, or ends early, is such a line); what
// was read before stays. No message is shown.
LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangApp& texts);

// The languages folder: the machine-wide default of Software\Tallix\Settings\Languages.
std::filesystem::path LanguageFolder(commonkit::Registries& settings);

// The program's reader: the file fileName of the languages folder (the machine-wide default of
// Software\Tallix\Settings\Languages). A failure is told in its message box; start-up goes on.
LanguageLoadResult LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangApp& texts);

}  // namespace gridpad
