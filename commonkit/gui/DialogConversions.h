#pragma once
// Conversions between the dialog properties of CommonDialogExtention and what the Qt dialogs take:
// file filters, the default extension, colours and the font request.
#include <cstdint>
#include <string>

#include <QColor>
#include <QStringList>

namespace commonkit {

// The default extension of a file filter "Text (*.txt)|*.txt|...": the last pattern of the chosen
// pattern list, after its last "." (the whole pattern when it has none or only a leading one),
// without one trailing ")". FilterIndex 0 takes the first pattern list, n >= 1 the list of pair n
// (the last element when there are fewer pairs); a filter without "|" is read as one pattern list.
std::string DeriveDefaultExt(const std::string& Filter, std::int32_t FilterIndex);

// "Text (*.txt)|*.txt|All files (*.*)|*.*" -> {"Text (*.txt)", "All files (*)"}.
// Qt reads the patterns from the last parenthesised group, separated by blanks, so each pair
// becomes "description (p1 p2)": a pattern group already closing the description is replaced,
// otherwise one is appended. "*.*" becomes "*" so that files without an extension are listed.
QStringList ToQtNameFilters(const std::string& Filter);

// The reverse: {"HTML (*.htm *.html)"} -> "HTML (*.htm;*.html)|*.htm;*.html"; "*" -> "*.*".
std::string FromQtNameFilters(const QStringList& filters);

// Colours cross the interface as 00BBGGRR.
QColor ColorFromRGB(std::int32_t rgb);
std::int32_t RGBFromColor(const QColor& color);

// What the font dialog is asked for, built from the font properties.
struct LogicalFont {
    std::int32_t Height = 0;       // cell height in pixels: FontSize / 72 * dpi, ties to even
    std::int32_t PointSize10 = 0;  // FontSize * 10
    std::int32_t Weight = 0;       // 700 bold, 0 the default weight
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    std::uint8_t CharSet = 0;
    std::string FaceName;          // at most 31 characters
};

LogicalFont MakeLogicalFont(const std::string& FontName, std::int32_t FontSize, bool Bold,
                            bool Italic, bool Underline, bool StrikeThru, std::uint8_t FontCharSet,
                            int dpiY);

// A returned size in tenths of a point becomes whole points, truncated toward zero (105 -> 10).
constexpr std::int32_t FontSizeFromTenths(std::int32_t tenths) { return tenths / 10; }

}  // namespace commonkit
