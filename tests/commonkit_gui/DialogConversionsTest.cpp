#include <gtest/gtest.h>

#include "commonkit/gui/DialogConversions.h"

using namespace commonkit;

TEST(DialogConversions, DefaultExtensionFromFilter) {
    struct Case { const char* filter; int index; const char* ext; };
    const Case cases[] = {
        {"HTML (*.htm;*.html)|*.htm;*.html", 0, "html"},
        {"XML (*.xml)", 0, "xml"},                  // no "|": the description, without its ")"
        {"All files (*.*)|*.*", 0, "*"},
        {"Makefiles|Makefile", 0, "Makefile"},      // no "." gives the whole pattern
        {"Hidden|.profile", 0, ".profile"},         // a leading "." alone keeps the pattern
        {"Archives|*.tar.gz", 0, "gz"},             // after the last "."
        {"Text|*.txt|Pictures|*.bmp;*.png", 0, "txt"},
        {"Text|*.txt|Pictures|*.bmp;*.png", 1, "txt"},
        {"Text|*.txt|Pictures|*.bmp;*.png", 2, "png"},
        {"Text|*.txt|Pictures|*.bmp;*.png", 7, "png"},  // beyond the pairs: the last element
        {"Text|*.txt|Pictures|*.bmp;*.png", -3, "txt"},
        {"Text|", 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeriveDefaultExt(c.filter, c.index), c.ext) << c.filter << " / " << c.index;
    }
}

TEST(DialogConversions, FiltersToQtAndBack) {
    struct Case { const char* filter; QStringList qt; const char* back; };
    const Case cases[] = {
        {"Text (*.txt)|*.txt|All files (*.*)|*.*", {"Text (*.txt)", "All files (*)"},
         "Text (*.txt)|*.txt|All files (*.*)|*.*"},
        {"HTML (*.htm;*.html)|*.htm;*.html", {"HTML (*.htm *.html)"},
         "HTML (*.htm;*.html)|*.htm;*.html"},
        {"Numbers|*.num", {"Numbers (*.num)"}, "Numbers (*.num)|*.num"},
        {"XML (*.xml)", {"XML (*.xml)"}, "XML (*.xml)|*.xml"},
        // A parenthesised name without wildcards is part of the name, not a pattern list.
        {"Scripts (Tallix Pro)|*.tsc", {"Scripts (Tallix Pro) (*.tsc)"},
         "Scripts (Tallix Pro) (*.tsc)|*.tsc"},
        // The pattern list wins over a stale group in the description.
        {"Pictures (*.bmp)|*.bmp; *.png", {"Pictures (*.bmp *.png)"},
         "Pictures (*.bmp;*.png)|*.bmp;*.png"},
        {"Anything|", {"Anything (*)"}, "Anything (*.*)|*.*"},
    };
    for (const auto& c : cases) {
        const QStringList qt = ToQtNameFilters(c.filter);
        EXPECT_EQ(qt, c.qt) << c.filter;
        EXPECT_EQ(FromQtNameFilters(qt), c.back) << c.filter;
        // The form that comes back converts to the same Qt filters.
        EXPECT_EQ(ToQtNameFilters(FromQtNameFilters(qt)), qt) << c.filter;
    }
}

TEST(DialogConversions, ColoursAre00BBGGRR) {
    EXPECT_EQ(RGBFromColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    const QColor c = ColorFromRGB(0x00FF8040);
    EXPECT_EQ(c.red(), 0x40);
    EXPECT_EQ(c.green(), 0x80);
    EXPECT_EQ(c.blue(), 0xFF);
    // Bits above the colour bytes are not part of the colour.
    EXPECT_EQ(RGBFromColor(ColorFromRGB(static_cast<std::int32_t>(0x80123456u))), 0x123456);
}

TEST(DialogConversions, FontRequest) {
    const LogicalFont lf = MakeLogicalFont("Arial", 10, true, true, false, true, 204, 96);
    EXPECT_EQ(lf.Height, 13);  // 13.33
    EXPECT_EQ(lf.PointSize10, 100);
    EXPECT_EQ(lf.Weight, 700);
    EXPECT_TRUE(lf.Italic);
    EXPECT_FALSE(lf.Underline);
    EXPECT_TRUE(lf.StrikeOut);
    EXPECT_EQ(lf.CharSet, 204);
    EXPECT_EQ(lf.FaceName, "Arial");
    EXPECT_EQ(MakeLogicalFont("", 0, false, false, false, false, 0, 96).Weight, 0);

    struct Case { int size; int dpi; int height; };
    const Case heights[] = {{1, 108, 2}, {3, 108, 4}, {5, 108, 8}, {12, 96, 16}, {9, 120, 15}};
    for (const auto& c : heights) {
        EXPECT_EQ(MakeLogicalFont("", c.size, false, false, false, false, 0, c.dpi).Height, c.height)
            << c.size << " pt at " << c.dpi;
    }
    // The face name is cut at 31 characters, not bytes.
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += "Ж";
    const std::string cut = MakeLogicalFont(longName, 10, false, false, false, false, 0, 96).FaceName;
    EXPECT_EQ(QString::fromStdString(cut).size(), 31);

    EXPECT_EQ(FontSizeFromTenths(105), 10);
    EXPECT_EQ(FontSizeFromTenths(100), 10);
    EXPECT_EQ(FontSizeFromTenths(99), 9);
}
