#pragma once
// What a compared frame adds to the Part's drawing: curves in the line
// styles of the other runs, the legend in the right margin, the markers of a
// survey and the notes of its comparison.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/plot_context.h"

namespace plotter {

// Most runs set beside the main run, and the line style of each: the main
// run is solid, the others dashed, dotted, dash-dot and dash-dot-dot.
inline constexpr int kMaxOtherRuns = 4;
std::uint16_t RunLineStyle(int run);  // 0 for the main run

// A polyline in the current frame's window, in `colour`, with the style's
// pattern carried on from one segment to the next, and the outline marker of
// the main curves at every point but the first. `continues`: the points go on
// from the last piece drawn (whose last point is their first), so that a
// curve drawn in pieces keeps its rhythm and stays one path.
void DrawStyledCurve(PlotterContext& context, int colour, std::uint16_t pattern,
                     std::span<const float> yValues, std::span<const float> xValues,
                     bool continues = false);

// The mark of a surveyed point: a cross of light yellow, 7 pixels wide.
inline constexpr int kSurveyColour = 14;
void DrawSurveyMarker(PlotterContext& context, double time, double elevation);

struct LegendRow {
  std::string text;
  int colour = 1;
  enum class Sample { kNone, kLine, kSurvey } sample = Sample::kNone;
  std::uint16_t pattern = 0xFFFF;
};

// The names of the runs as the legend can show them: each whole when it fits
// (`fits`); a longer one keeps its start and its end around "..", and names
// that would still read alike are numbered ("2:..."), so that no two runs
// share a name.
std::vector<std::string> FitDistinct(const std::vector<std::string>& names,
                                     const std::function<bool(std::string_view)>& fits);

// Rows in the right margin below the time label, each a sample and a text cut
// to the margin's width; nothing is drawn left of the data box's right edge.
// Wipes the legend's area first, so that it can be drawn again on a frame.
void DrawLegend(PlotterContext& context, const std::vector<LegendRow>& rows);
// Left pixel column of the legend: right of the data box, under the label.
int LegendLeft(const PlotState& state);
int LegendTop(const PlotState& state);

}  // namespace plotter
