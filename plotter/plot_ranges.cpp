#include "plotter/plot_ranges.h"

#include <cmath>

namespace plotter {

void Extend(CurveExtent& extent, std::span<const float> yValues, std::span<const float> xValues) {
  const std::size_t count = std::min(yValues.size(), xValues.size());
  if (count == 0) return;
  if (extent.empty) {
    extent.empty = false;
    extent.xMax = extent.xMin = xValues[0];
    extent.yMax = extent.yMin = yValues[0];
  }
  for (std::size_t j = 0; j < count; ++j) {
    if (xValues[j] > extent.xMax) extent.xMax = xValues[j];
    if (xValues[j] < extent.xMin) extent.xMin = xValues[j];
    if (yValues[j] > extent.yMax) extent.yMax = yValues[j];
    if (yValues[j] < extent.yMin) extent.yMin = yValues[j];
  }
}

void ComputeRanges(PlotState& state, int plotKind, std::span<const float> yValues,
                   std::span<const float> xValues) {
  CurveExtent extent;
  Extend(extent, yValues, xValues);
  ComputeRanges(state, plotKind, extent);
}

void ComputeRanges(PlotState& state, int plotKind, const CurveExtent& extent) {
  if (extent.empty) return;
  PlotRange& range = state.plotRange;
  range.XMax = extent.xMax;
  range.YMax = extent.yMax;
  range.YMin = extent.yMin;
  const double step = range.XMax < 100 ? 10 : 100;
  range.XMax = step * std::trunc((range.XMax + step) / step);
  range.XMin = 0;
  // With XMin at 0, negative values would be drawn left of the box, over the
  // value labels. Such a curve gets the mirror of the rule for XMax: XMin is
  // the next multiple of the axis step below its smallest value (an
  // all-negative curve thus ends at XMax 0). Curves without negative values
  // keep XMin 0.
  if (extent.xMin < 0) {
    const double below = -extent.xMin;
    const double lowStep = below < 100 ? 10 : 100;
    range.XMin = -lowStep * std::trunc((below + lowStep) / lowStep);
  }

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

  // A single vertical value (or a flat history) leaves no height; such a box
  // gets a height around its one value, so that the curve still shows.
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
