#pragma once
// The texts of the table editor's statistics window, its column plot and its build-table dialog,
// as the component readers fill them from the sections Statistic, GraphPlot and BuildTable.
// Every list is made empty on its first read; each holder carries the serial number it was
// made with.
#include <cstdint>
#include <memory>

#include "commonkit/lang/MenuItem.h"
#include "commonkit/strings/StringList.h"
#include "commonkit/skins/FirstRead.h"

namespace components {

class LanguageCursor;

// The process-wide serial of holder objects: 1 for the first call, then 2, 3, ...
std::int32_t NextClassDebugID();

class StatisticLangItem {
public:
    StatisticLangItem() : classDebugID_(NextClassDebugID()) {}

    const std::shared_ptr<commonkit::StringList>& BuilderTable() { return commonkit::CreatedOnFirstRead(builderTable_); }
    void BuilderTable(std::shared_ptr<commonkit::StringList> v) { builderTable_ = std::move(v); }
    const std::shared_ptr<commonkit::StringList>& GraphPlot() { return commonkit::CreatedOnFirstRead(graphPlot_); }
    void GraphPlot(std::shared_ptr<commonkit::StringList> v) { graphPlot_ = std::move(v); }
    // The item lines before the Menu part of Statistic.
    const std::shared_ptr<commonkit::StringList>& Main() { return commonkit::CreatedOnFirstRead(main_); }
    void Main(std::shared_ptr<commonkit::StringList> v) { main_ = std::move(v); }
    // Toolbar tooltips by button key.
    const std::shared_ptr<commonkit::StringList>& ToolBar() { return commonkit::CreatedOnFirstRead(toolBar_); }
    void ToolBar(std::shared_ptr<commonkit::StringList> v) { toolBar_ = std::move(v); }
    const std::shared_ptr<commonkit::MenuItem>& Menu() { return commonkit::CreatedOnFirstRead(menu_); }
    void Menu(std::shared_ptr<commonkit::MenuItem> v) { menu_ = std::move(v); }
    std::int32_t ClassDebugID() const { return classDebugID_; }

private:
    std::shared_ptr<commonkit::StringList> builderTable_, graphPlot_, main_, toolBar_;
    std::shared_ptr<commonkit::MenuItem> menu_;
    std::int32_t classDebugID_;
};

// Reads the sections "/Statistic" (item lines up to "/Menu" or "\Statistic", menu lines up to
// "\Menu", "/Toolbar", keyed tool lines up to "\Toolbar", "\Statistic"), "/GraphPlot" and
// "/BuildTable" in this order; false at the first line out of place (the cursor then failed).
bool ReadStatisticSections(LanguageCursor& in, StatisticLangItem& texts);

}  // namespace components
