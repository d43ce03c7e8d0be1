#pragma once
// Ticks in round steps for the report style: 1, 2 or 5 times a power of ten,
// labelled in one number form per axis, without trailing periods.

#include <string>
#include <vector>

namespace plotter {

struct RoundTicks {
  double step = 1;
  int decimals = 0;            // digits after the point every label of the axis has
  std::vector<double> values;  // from the first multiple of step at or above min to max
};

// At most about `intervals` steps over [min, max] (eight: five to ten
// ticks); one tick at `min` for a range without extent.
RoundTicks MakeRoundTicks(double min, double max, int intervals = 8);

// `value` with `decimals` digits after the point, no trailing period, and no
// "-0".
std::string TickLabel(double value, int decimals);

}  // namespace plotter
