#include "plotter/plot_ranges.h"

#include <cmath>

namespace plotter {

void ComputeRanges(PlotState& state, int plotKind, std::span<const float> yValues,
                   std::span<const float> xValues) {
  PlotRange& range = state.plotRange;
  const std::size_t count = std::min(yValues.size(), xValues.size());
  if (count == 0) return;
  range.XMax = xValues[0];
  range.YMax = yValues[0];
  range.YMin = yValues[0];
  for (std::size_t j = 0; j < count; ++j) {
    if (xValues[j] > range.XMax) range.XMax = xValues[j];
    if (yValues[j] > range.YMax) range.YMax = yValues[j];
    if (yValues[j] < range.YMin) range.YMin = yValues[j];
  }
  const double step = range.XMax < 100 ? 10 : 100;
  range.XMax = step * std::trunc((range.XMax + step) / step);
  range.XMin = 0;

  if (state.levelCount <= 0) {
    state.levelCount = 1;
    state.levels[1] = range.YMax;
  } else if (state.levels[static_cast<std::size_t>(state.levelCount)] < range.YMax &&
             plotKind != 1) {
    // A full table keeps its levels: the newest top is the frame's own top
    // edge, which is never drawn as a level line anyway.
    if (state.levelCount < kLevelCapacity) {
      ++state.levelCount;
      state.levels[static_cast<std::size_t>(state.levelCount)] = range.YMax;
    }
  }

  // All horizontal values below 0 leave no width, a single vertical value (or
  // a flat history) no height; such a box gets the width of one axis step, or
  // a height around its one value, so that the curve still shows.
  if (range.XMax <= range.XMin) range.XMax = range.XMin + 10;
  if (range.YMax <= range.YMin) {
    const double half = range.YMax != 0 ? std::fabs(range.YMax) * 0.05 : 0.5;
    range.YMax += half;
    range.YMin -= half;
  }
}

int NextCurveColour(int colour) {
  if (colour > 15) return 1;
  if (colour == 7) return 9;
  return colour + 1;
}

}  // namespace plotter
