#pragma once
// Skin coordinates and their conversion to twips. A coordinate is the text a skin file gives for
// one axis of one window part: a number of pixels ("12", "-4", "2.5"), a value relative to a base
// on the button panel ("*+10", "*-3": base plus or minus that many pixels), or, for the title
// buttons, an anchor letter and pixels ("r36": 36 pixels left of the window's right edge).
// Results are numbers of twips, written back as the shortest decimal text with ".".
#include <optional>
#include <string>
#include <string_view>

#include "commonkit/geometry/Position.h"

namespace commonkit {

// The leading number of a text with every blank removed; 0 when it holds none.
double SkinNumber(std::string_view text);

// The shortest decimal text of a value, "." whatever the locale, never an exponent;
// "0" for minus zero and for a value that is not finite.
std::string SkinNumberText(double value);

// The numbers an output holds.
inline double XOf(const Position& p) { return SkinNumber(p.x()); }
inline double YOf(const Position& p) { return SkinNumber(p.Y()); }

// Both texts of an output, each the SkinNumberText of its value.
void SetTwips(Position& target, double x, double y);

// A coordinate that takes only the plain form: pixels times tpp (a text starting with "*" is 0).
double PlainCoordinate(std::string_view text, double tpp);

// "*" + sign + pixels: base plus or minus pixels times tpp; a sign other than "+" or "-" adds
// nothing to the base. Any other text is a plain coordinate.
double RelativeCoordinate(std::string_view text, double tpp, double base);

// An anchored title-button coordinate: near letter + n gives n times tpp, far letter + n gives
// extent less n times tpp; any other text (an empty one too) has no value.
std::optional<double> AnchoredCoordinate(std::string_view text, char nearLetter, char farLetter, double tpp,
                                         double extent);

// A region line with its point values converted to twips, relative ones against the panel size.
// Lines of another kind, lines without a kind and "=", and lines with fewer values than their
// kind converts come back unchanged.
std::string ConvertRegionLine(const std::string& line, double tppAcross, double tppDown, double panelWidth,
                              double panelHeight);

}  // namespace commonkit
