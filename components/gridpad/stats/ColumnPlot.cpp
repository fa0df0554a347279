/*
 * Turns the ticked columns of the current table into strokes that a window can paint without
 * knowing the data. PlanPlot first has PlotRange settle the value range or the reason to refuse,
 * then walks each ticked column record by record and hands neighbouring numbers to AddSegment,
 * which appends solid, dashed or dotted pieces. The top value also sets the size of the dots, so
 * the range must come before the strokes.
 */
#include "components/gridpad/stats/ColumnPlot.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdio>

#include "commonkit/strings/StringList.h"
#include "components/gridpad/model/XDataBase.h"
#include "numcore/engine/NumCore.h"
#include "platform/Conversions.h"

namespace gridpad {

std::string TrimBlanks(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string ColorToText(std::uint32_t colour, bool hex) {
    if (!hex) return std::to_string(colour);
    // Six digits and the closing zero need seven characters. Red sits in the lowest byte, so
    // 0x000080FF gives "FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

std::optional<std::uint32_t> ColorOfText(const std::string& text) {
    if (text.size() != 7) return std::nullopt;
    std::uint32_t parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::string pair = text.substr(1 + 2 * i, 2);
        // stoul alone would accept a sign, as in "+5", and throw on text without digits, so both
        // characters are checked first.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            return std::nullopt;
        parts[i] = static_cast<std::uint32_t>(std::stoul(pair, nullptr, 16));
    }
    return parts[0] | (parts[1] << 8) | (parts[2] << 16);
}

void AddSegment(std::vector<PlotStroke>& out, double px, double py, double qx, double qy, std::uint32_t colour,
                int lineType, double top) {
    if (lineType != 1 && lineType != 2) {
        out.push_back({false, px, py, qx, qy, 0, colour});
        return;
    }
    const double dx = qx - px, dy = qy - py;
    double m = std::max(dx, dy);
    // m is the step count: from (1, 0) to (2, 10) it is 10, each step 0.1 across and 1 up. The cap
    // keeps a steep dotted segment to about 15 dots.
    if (lineType == 2) m = std::min(m, 15.0);
    // A segment that does not run to the right has no steps to walk.
    if (!(dx > 0) || !(m > 0)) return;
    const double sx = dx / m, sy = dy / m;
    double cx = px, cy = py, ox = px, oy = py;
    for (long long k = 1; cx < qx; ++k) {
        // Odd passes leave the position alone; each even pass advances one step and draws its
        // first half as a dash, or a dot at its start.
        if (k % 2 == 0) {
            cx += sx;
            cy += sy;
            if (lineType == 1) out.push_back({false, ox, oy, cx - sx / 2, cy - sy / 2, 0, colour});
            else out.push_back({true, ox, oy, ox, oy, std::fabs(top) / 180, colour});
        }
        ox = cx;
        oy = cy;
    }
}

PlotRefusal PlotRange(numcore::NumCore& engine, const std::vector<PlotColumn>& columns, double& top, double& bottom) {
    top = bottom = 0;
    if (std::none_of(columns.begin(), columns.end(), [](const PlotColumn& c) { return c.Checked; }))
        return PlotRefusal::NoColumns;
    commonkit::StringList maxima, minima;
    for (const PlotColumn& c : columns) {
        maxima.Add(c.MaxValue);
        minima.Add(c.MinValue);
    }
    // MaxNum and MinNum give a position in the list, not the value itself.
    top = platform::Val(maxima.Item(engine.MaxNum(maxima)));
    bottom = platform::Val(minima.Item(engine.MinNum(minima)));
    return top > bottom ? PlotRefusal::None : PlotRefusal::NoRange;
}

std::optional<PlotPicture> PlanPlot(XDataBase& db, numcore::NumCore& engine, const std::vector<PlotColumn>& columns,
                                    PlotRefusal& why) {
    PlotPicture picture;
    why = PlotRange(engine, columns, picture.Top, picture.Bottom);
    if (why != PlotRefusal::None) return std::nullopt;
    for (const PlotColumn& c : columns) {
        if (!c.Checked) continue;
        db::Recordset* records = db.GetDataMember();
        // Without a record set the picture still goes back with its range, and why stays None.
        if (!records) break;
        std::size_t field = 0;
        try {
            field = records->FieldIndex(c.Name);
        } catch (const db::DbError&) {
            // A column whose name is not found is skipped before it reaches the legend or the
            // record count.
            continue;
        }
        const long long n = records->RecordCount();
        picture.Records = std::max(picture.Records, n);
        picture.Legend.push_back({c.Name, c.Colour});
        // RULED: a line starts at the column's first number, not at (0, 0): a line to a point that is
        // not in the data is a wrong picture.
        double lastX = 0, lastY = 0;
        long long numbers = 0;
        for (long long d = 1; d <= n; ++d) {
            const std::string text = TrimBlanks(records->At(d - 1, field).value_or(std::string()));
            // Other text does not break the line: 3, "n/a", 5 gives one segment from (1, 3) to (3,
            // 5).
            if (!numcore::NumCore::IsNumber(text)) continue;
            const double x = static_cast<float>(d), y = static_cast<float>(platform::Val(text));
            if (numbers++ > 0) AddSegment(picture.Strokes, lastX, lastY, x, y, c.Colour, c.LineType, picture.Top);
            lastX = x;
            lastY = y;
        }
        // A column of one number is a dot where it stands.
        if (numbers == 1) picture.Strokes.push_back({true, lastX, lastY, lastX, lastY, std::fabs(picture.Top) / 180, c.Colour});
    }
    return picture;
}

}  // namespace gridpad
