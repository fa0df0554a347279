#pragma once
// The geometry of a 2D field in its picture: the origin at the picture's centre, scales in picture
// units (twips) per field unit, the tick marks at round values at least 500 twips apart and the
// texts of their labels.
//
// The scales are real-valued (picture size / span), so a point plotted at a field value and the
// tick labelled with that value meet for every span.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rozovez {

class SquareSettings;

// Ends - Begin along x and y, numbers read by the leading-number rule (a text that is no number
// reads as 0).
std::pair<double, double> FieldSpans(SquareSettings& field);

// The scale text of a picture size over a span; none for a span of 0 (the scale keeps its value).
std::optional<std::string> ScaleText(double pictureSize, double span);

// Field value <-> picture position with the scales of a graph.
struct FieldMapping {
    double cx = 0, cy = 0;        // centre of the picture
    double iScale = 0, yScale = 0;

    static FieldMapping Of(double width, double height, const std::string& iScale, const std::string& yScale);
    std::pair<double, double> ToPicture(double x, double y) const { return {cx + x * iScale, cy - y * yScale}; }
    // An axis whose scale is 0 reads 0.
    std::pair<double, double> ToField(double px, double py) const {
        return {iScale == 0 ? 0 : (px - cx) / iScale, yScale == 0 ? 0 : (cy - py) / yScale};
    }
};

// A value as the readouts show it: single-precision text with plain digits and a point.
std::string NumberText(float value);

struct Tick {
    double x1, y1, x2, y2;  // the mark, 200 twips across its axis
    double textX, textY;    // top-left corner of the label
    std::string label;
};

// The round step of the ticks over a span drawn across picture twips: the least of 1, 2 or 5 times a
// power of ten (90, 180 or 360 across an axis of degrees whose ticks would be more than 30 apart)
// that puts them 500 twips apart or more; 0 for a span of 0.
double TickStep(double span, double picture, bool degrees = false);

// The label of the k-th tick of a step: k * step shown by the ordinary mode's rule, its 15 digits
// with no trailing zero ("0.3" for 3 * 0.1, "90", "0.00001", "1.5E+20").
std::string RoundTickLabel(long long k, double step);

// The four passes of tick marks (right, left, lower and upper half) over a picture of
// width x height twips, at the multiples of the round step of each axis, each pass ending with
// the first mark that reaches or passes the edge; a "-" on the negative halves. degreesX: the
// horizontal axis is an angle in degrees (the graphs' argument under the angle unit degrees).
std::vector<Tick> FieldTicks(double width, double height, double spanX, double spanY,
                             bool degreesX = false);

}  // namespace rozovez
