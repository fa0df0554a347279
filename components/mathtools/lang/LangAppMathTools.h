#pragma once
// The texts of every mathtools window, filled once at start-up by LoadLanguage from the suite's
// language file. Every holder member is made empty on its first read and can be replaced whole.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/lang/MessageCollections.h"
#include "commonkit/lang/ToolBoxItem.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/skins/FirstRead.h"
#include "components/shared/lang/LanguageFileHead.h"
#include "components/shared/lang/StatisticLangItem.h"

namespace commonkit {
class Registries;
}

namespace mathtools {

using commonkit::StringList;
using commonkit::CreatedOnFirstRead;

// The texts of the 3D graph windows (sections GraphBuild3D, GraphNew, GraphNewSquare).
class GraphLangItem {
public:
    const std::shared_ptr<StringList>& GraphNewSquare() { return CreatedOnFirstRead(graphNewSquare_); }
    void GraphNewSquare(std::shared_ptr<StringList> v) { graphNewSquare_ = std::move(v); }
    const std::shared_ptr<commonkit::MessageCollections>& Messages() { return CreatedOnFirstRead(messages_); }
    void Messages(std::shared_ptr<commonkit::MessageCollections> v) { messages_ = std::move(v); }
    const std::shared_ptr<StringList>& GraphNew() { return CreatedOnFirstRead(graphNew_); }
    void GraphNew(std::shared_ptr<StringList> v) { graphNew_ = std::move(v); }
    const std::shared_ptr<commonkit::MenuItem>& Menu() { return CreatedOnFirstRead(menu_); }
    void Menu(std::shared_ptr<commonkit::MenuItem> v) { menu_ = std::move(v); }
    const std::shared_ptr<commonkit::ToolBoxItem>& ToolBar() { return CreatedOnFirstRead(toolBar_); }
    void ToolBar(std::shared_ptr<commonkit::ToolBoxItem> v) { toolBar_ = std::move(v); }
    const std::shared_ptr<StringList>& Common() { return CreatedOnFirstRead(common_); }
    void Common(std::shared_ptr<StringList> v) { common_ = std::move(v); }

private:
    std::shared_ptr<StringList> graphNewSquare_, graphNew_, common_;
    std::shared_ptr<commonkit::MessageCollections> messages_;
    std::shared_ptr<commonkit::MenuItem> menu_;
    std::shared_ptr<commonkit::ToolBoxItem> toolBar_;
};

// The texts of the XML editor (sections XMLEditor, XMLVariables).
class xmlLangItem {
public:
    xmlLangItem() : classDebugID_(components::NextClassDebugID()) {}
    const std::shared_ptr<StringList>& Variables() { return CreatedOnFirstRead(variables_); }
    void Variables(std::shared_ptr<StringList> v) { variables_ = std::move(v); }
    // The item lines before the Menu part of XMLEditor.
    const std::shared_ptr<StringList>& Current() { return CreatedOnFirstRead(current_); }
    void Current(std::shared_ptr<StringList> v) { current_ = std::move(v); }
    // Toolbar tooltips by button key.
    const std::shared_ptr<StringList>& ToolBar() { return CreatedOnFirstRead(toolBar_); }
    void ToolBar(std::shared_ptr<StringList> v) { toolBar_ = std::move(v); }
    const std::shared_ptr<commonkit::MenuItem>& Menu() { return CreatedOnFirstRead(menu_); }
    void Menu(std::shared_ptr<commonkit::MenuItem> v) { menu_ = std::move(v); }
    std::int32_t ClassDebugID() const { return classDebugID_; }

private:
    std::shared_ptr<StringList> variables_, current_, toolBar_;
    std::shared_ptr<commonkit::MenuItem> menu_;
    std::int32_t classDebugID_;
};

class LangAppMathTools {
public:
    const std::shared_ptr<xmlLangItem>& xmlEditor() { return CreatedOnFirstRead(xmlEditor_); }
    void xmlEditor(std::shared_ptr<xmlLangItem> v) { xmlEditor_ = std::move(v); }
    const std::shared_ptr<components::StatisticLangItem>& Statistic() { return CreatedOnFirstRead(statistic_); }
    void Statistic(std::shared_ptr<components::StatisticLangItem> v) { statistic_ = std::move(v); }
    const std::shared_ptr<StringList>& NumberConverter() { return CreatedOnFirstRead(numberConverter_); }
    void NumberConverter(std::shared_ptr<StringList> v) { numberConverter_ = std::move(v); }
    const std::shared_ptr<StringList>& Integrals() { return CreatedOnFirstRead(integrals_); }
    void Integrals(std::shared_ptr<StringList> v) { integrals_ = std::move(v); }
    const std::shared_ptr<GraphLangItem>& Graphs() { return CreatedOnFirstRead(graphs_); }
    void Graphs(std::shared_ptr<GraphLangItem> v) { graphs_ = std::move(v); }
    // 1 OK, 2 Cancel, 3 Apply.
    const std::shared_ptr<StringList>& Buttons() { return CreatedOnFirstRead(buttons_); }
    void Buttons(std::shared_ptr<StringList> v) { buttons_ = std::move(v); }
    const std::shared_ptr<StringList>& NumberType() { return CreatedOnFirstRead(numberType_); }
    void NumberType(std::shared_ptr<StringList> v) { numberType_ = std::move(v); }
    const std::shared_ptr<StringList>& Trigonometric() { return CreatedOnFirstRead(trigonometric_); }
    void Trigonometric(std::shared_ptr<StringList> v) { trigonometric_ = std::move(v); }
    const std::shared_ptr<StringList>& Fractals() { return CreatedOnFirstRead(fractals_); }
    void Fractals(std::shared_ptr<StringList> v) { fractals_ = std::move(v); }

private:
    std::shared_ptr<xmlLangItem> xmlEditor_;
    std::shared_ptr<components::StatisticLangItem> statistic_;
    std::shared_ptr<StringList> numberConverter_, integrals_, buttons_, numberType_, trigonometric_, fractals_;
    std::shared_ptr<GraphLangItem> graphs_;
};

using components::LanguageLoadResult;

// Reads the file into the holders, section by section in the suite's fixed order, and stops at
// the first line out of place; what was read before stays. No message is shown.
LanguageLoadResult ReadLanguageFile(const std::filesystem::path& file, LangAppMathTools& texts);

// The language file fileName in the languages folder (the machine-wide default of
// Software\Tallix\Settings\Languages); empty without a name.
std::filesystem::path LanguageFileOf(commonkit::Registries& settings, const std::string& fileName);

// The program's reader of that file. A failure is told in its message box; the texts read
// before it stay.
void LoadLanguage(commonkit::Registries& settings, const std::string& fileName, LangAppMathTools& texts);

}  // namespace mathtools
