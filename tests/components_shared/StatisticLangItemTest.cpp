// The statistics texts that the table editor and mathtools read alike.
#include <gtest/gtest.h>

#include "components/shared/lang/LanguageCursor.h"
#include "components/shared/lang/StatisticLangItem.h"

using components::LanguageCursor;
using components::StatisticLangItem;

namespace {

std::vector<std::string> Sections() {
    return {"/Statistic", "0=Statistics", "1=Plot", "/Menu", "Item(mnuFile)=File", "Item(mnuFile)=Again", "\\Menu",
            "/Toolbar", "Item(Go,1)=Build it", "\\Toolbar", "\\Statistic", "/GraphPlot", "0=Plot", "1=Table",
            "\\GraphPlot", "/BuildTable", "0=Build", "\\BuildTable", "next"};
}

TEST(StatisticLangItem, ReadsTheThreeSections) {
    LanguageCursor in(Sections());
    StatisticLangItem texts;
    ASSERT_TRUE(components::ReadStatisticSections(in, texts));
    EXPECT_EQ(texts.Main()->Item(2), "Plot");
    EXPECT_EQ(texts.Menu()->Item("mnuFile"), "File");
    EXPECT_EQ(texts.Menu()->Count(), 1u);
    EXPECT_EQ(texts.ToolBar()->CaptionFromKey("Go,1"), "Build it");
    EXPECT_EQ(texts.GraphPlot()->Item(2), "Table");
    EXPECT_EQ(texts.BuilderTable()->Item(1), "Build");
    EXPECT_EQ(in.Next(), "next");
}

TEST(StatisticLangItem, AMissingPartStopsTheReadingAndKeepsWhatCameBefore) {
    auto lines = Sections();
    lines.erase(lines.begin() + 7);  // "/Toolbar"
    LanguageCursor in(lines);
    StatisticLangItem texts;
    EXPECT_FALSE(components::ReadStatisticSections(in, texts));
    EXPECT_TRUE(in.Failed());
    EXPECT_EQ(texts.Main()->Item(1), "Statistics");
    EXPECT_EQ(texts.GraphPlot()->Count(), 0u);

    LanguageCursor noMenu({"/Statistic", "0=S", "\\Statistic", "/GraphPlot"});
    EXPECT_FALSE(components::ReadStatisticSections(noMenu, texts));
}

TEST(StatisticLangItem, EachHolderTakesTheNextSerial) {
    StatisticLangItem a, b;
    EXPECT_GE(a.ClassDebugID(), 1);
    EXPECT_EQ(b.ClassDebugID(), a.ClassDebugID() + 1);
}

}  // namespace
