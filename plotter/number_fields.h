#pragma once
// The fixed-width number fields of the plots: right-aligned, rounded half away
// from zero, filled with asterisks when the number does not fit.

#include <string>

namespace plotter {

// `value` in a field of `width` characters with `decimals` digits after the
// point; with no decimals the number is followed by a period ("  30.").
std::string FixedField(double value, int width, int decimals);

// "Time: " and the block time in a 5-character field (11 characters).
std::string TimeLabel(float time);
// Label of a vertical grid line: 5-character field and two blanks.
std::string XGridLabel(float x);
// Label of a horizontal grid line: 7 characters, two decimals.
std::string YGridLabel(float y);

// `text` cut or filled with blanks on the right to `width` characters.
std::string FitField(std::string text, std::size_t width);

}  // namespace plotter
