/*
 * Hands out serial numbers and fills a StatisticLangItem from a cursor that stands at the
 * statistics section. The order of the calls is the order of the file, so they cannot be
 * rearranged, and lists filled before a failure keep their texts.
 */
#include "components/shared/lang/StatisticLangItem.h"

#include <atomic>

#include "components/shared/lang/LanguageCursor.h"

namespace components {

std::int32_t NextClassDebugID() {
    // Atomic, so that calls from several threads get different numbers.
    static std::atomic<std::int32_t> last{0};
    return ++last;
}

bool ReadStatisticSections(LanguageCursor& in, StatisticLangItem& texts) {
    if (!in.Expect("/Statistic")) return false;
    const auto stop = in.ReadIndexed(*texts.Main(), {"/Menu", "\\Statistic"});
    if (!stop) return false;
    // Without its menu part the section still needs one.
    if (*stop == "\\Statistic") return in.Fail();
    // Takes the "/Menu" line, which ReadEntries would refuse for not beginning with "Item(".
    in.Next();
    auto& menu = *texts.Menu();
    auto& tools = *texts.ToolBar();
    if (!in.ReadEntries("\\Menu", [&](std::string key, std::string text) { menu.Add(std::move(text), std::move(key)); }))
        return false;
    if (!in.Expect("/Toolbar")) return false;
    if (!in.ReadEntries("\\Toolbar", [&](std::string key, std::string text) { tools.Add(std::move(text), std::move(key)); }))
        return false;
    if (!in.Expect("\\Statistic")) return false;
    if (!in.Expect("/GraphPlot") || !in.ReadIndexed(*texts.GraphPlot(), {"\\GraphPlot"})) return false;
    in.Next();
    if (!in.Expect("/BuildTable") || !in.ReadIndexed(*texts.BuilderTable(), {"\\BuildTable"})) return false;
    in.Next();
    return true;
}

}  // namespace components
