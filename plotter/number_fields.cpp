/*
 * Turns numbers into fixed-width text for plot labels; the three label functions share FixedField,
 * so a number too wide shows as asterisks in each.
 */
#include "plotter/number_fields.h"

#include <cmath>

namespace plotter {

std::string FixedField(double value, int width, int decimals) {
  const std::string stars(static_cast<std::size_t>(width), '*');
  double scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const double scaled = std::round(std::fabs(value) * scale);
  // Beyond 1e15 the digits no longer fit any field we use.
  if (!std::isfinite(scaled) || scaled >= 1e15) return stars;
  auto digits = std::to_string(static_cast<long long>(scaled));
  if (decimals > 0) {
    // Zeros are added in front until one digit stands before the point: 0.125 with two decimals
    // scales to 13, becomes 013, then 0.13.
    if (digits.size() <= static_cast<std::size_t>(decimals)) {
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  } else {
    digits += '.';
  }
  // The sign returns only for a nonzero rounded result, so -0.4 without decimals gives "0." and
  // not "-0.".
  if (value < 0 && scaled != 0) digits.insert(0, "-");
  if (digits.size() > static_cast<std::size_t>(width)) return stars;
  return std::string(static_cast<std::size_t>(width) - digits.size(), ' ') + digits;
}

std::string TimeLabel(float time) { return "Time: " + FixedField(time, 5, 0); }

std::string XGridLabel(float x) { return FixedField(x, 5, 0) + "  "; }

std::string YGridLabel(float y) { return FixedField(y, 7, 2); }

std::string FitField(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace plotter
