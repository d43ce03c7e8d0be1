#pragma once
// Scaling of a frame: the data box from the values of its first curve, the
// levels it adds, and the colour sequence of the curves on one frame.

#include <span>

#include "plotter/plot_context.h"

namespace plotter {

// The extremes of a curve, gathered point by point, so that a curve too long
// to hold (a long history) can be measured while it streams past.
struct CurveExtent {
  bool empty = true;
  double xMax = 0, xMin = 0, yMax = 0, yMin = 0;
};
void Extend(CurveExtent& extent, std::span<const float> yValues, std::span<const float> xValues);

// PlotKind: 1 compressible foundation, 2 dredged fill, 3 surface history.
// Sets state.plotRange from the curve (XMin is 0, XMax the next multiple of
// the axis step above the largest horizontal value) and may add YMax to the
// levels. Both spans hold the same number of points, at least one. A curve
// with negative horizontal values gets a negative XMin (see the .cpp), and a
// box without width or height is widened so that every later division has a
// divisor.
void ComputeRanges(PlotState& state, int plotKind, std::span<const float> yValues,
                   std::span<const float> xValues);
// The same from the extremes of a curve; an empty extent changes nothing.
void ComputeRanges(PlotState& state, int plotKind, const CurveExtent& extent);

// Colour of the next curve of a frame: 1..7, 9..16, then 1 again.
int NextCurveColour(int colour);

}  // namespace plotter
