/*
 * Picks evenly spaced round tick values for an axis range and formats them as labels.
 */
#include "plotter/round_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plotter {

RoundTicks MakeRoundTicks(double min, double max, int intervals) {
  RoundTicks ticks;
  const double range = max - min;
  if (!std::isfinite(range) || range <= 0) {
    if (std::isfinite(min)) ticks.values.push_back(min);
    return ticks;
  }
  const double raw = range / std::max(1, intervals);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  const double m = raw / power;
  // For 0 to 3 in 8 intervals, raw is 0.375, power 0.1 and m 3.75, so step is 0.5 with one
  // decimal.
  ticks.step = (m <= 1 ? 1 : m <= 2 ? 2 : m <= 5 ? 5 : 10) * power;
  ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(ticks.step) + 1e-9)));
  const double first = std::ceil(min / ticks.step - 1e-9);
  // Multiplying k avoids adding up rounding errors; the size limit bounds the loop.
  for (double k = first; k * ticks.step <= max + range * 1e-9 && ticks.values.size() < 64; ++k) {
    ticks.values.push_back(k * ticks.step);
  }
  return ticks;
}

std::string TickLabel(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string label = text;
  // A value of -0.04 with one decimal prints as "-0.0" and becomes "0.0".
  if (label.find_first_not_of("-0.") == std::string::npos && label.front() == '-')
    label.erase(0, 1);
  return label;
}

}  // namespace plotter
