#pragma once
// The column plot without widgets: the colour text of the dialogs, and the strokes that draw
// the ticked columns of the current table as lines, one point per record (record number
// across, value upwards). A window paints the strokes; tests read them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace numcore {
class NumCore;
}

namespace gridpad {

class XDataBase;

// A cell's text without the blanks at its ends, as the plot and the column extremes read it.
std::string TrimBlanks(const std::string& s);

// Six upper-case hex digits red, green, blue of a colour value 0x00BBGGRR (flag true); the
// decimal value otherwise.
std::string ColorToText(std::uint32_t colour, bool hex = true);
// The colour of "#RRGGBB" (the first character dropped); none when the digits do not read.
std::optional<std::uint32_t> ColorOfText(const std::string& text);

// One configured row of the plot dialog: a column with a colour and a line type (0 solid,
// 1 dashed, 2 dots), its extremes as the dialog shows them, and whether it is ticked.
struct PlotColumn {
    std::string Name;
    std::uint32_t Colour = 0;
    int LineType = 0;
    std::string MaxValue, MinValue;
    bool Checked = false;
};

// A straight piece from (X1, Y1) to (X2, Y2), or a filled dot centred at (X1, Y1) of radius
// Radius (in value units), in record numbers across and values upwards.
struct PlotStroke {
    bool Dot = false;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, Radius = 0;
    std::uint32_t Colour = 0;
};

// A legend line: a drawn column's name in its colour.
struct PlotLegendEntry {
    std::string Name;
    std::uint32_t Colour = 0;
};

struct PlotPicture {
    double Top = 0, Bottom = 0;  // the largest and smallest value of the configured columns
    long long Records = 0;       // the most records of a drawn column
    std::vector<PlotStroke> Strokes;
    std::vector<PlotLegendEntry> Legend;  // the drawn columns in list order
};

enum class PlotRefusal { None, NoColumns, NoRange };

// Appends the segment from (px, py) to (qx, qy) in the line type's look; top is the plot's top
// value (the dots' size).
void AddSegment(std::vector<PlotStroke>& out, double px, double py, double qx, double qy, std::uint32_t colour,
                int lineType, double top);

// The range over every configured column: the largest maximum and the smallest minimum, by their
// leading numbers through the engine. The reason to refuse a plot: no column ticked, or a range
// without height.
PlotRefusal PlotRange(numcore::NumCore& engine, const std::vector<PlotColumn>& columns, double& top, double& bottom);

// The range, then the strokes of each ticked column over the current table's records: each
// number a point, other texts passed over, the line starting at the column's first number (a column
// of one number is a dot); the legend names each drawn column. None, with the reason
// of PlotRange, when the plot is refused.
std::optional<PlotPicture> PlanPlot(XDataBase& db, numcore::NumCore& engine, const std::vector<PlotColumn>& columns,
                                    PlotRefusal& why);

}  // namespace gridpad
