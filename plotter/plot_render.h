#pragma once
// Drawing of the frames: the filled plot area and the curves, the titles and
// the time label, the dashed grid with its value labels, the level lines and
// the prompt. Geometry is in window (data) coordinates mapped onto the whole
// screen; texts sit at fractions of the screen size, truncated to pixels.

#include <span>
#include <string>
#include <string_view>

#include "plotter/plot_context.h"

namespace plotter {

// Font option string: typeface, size part, blanks (20 characters).
std::string FontSpec(std::string_view sizePart);

// Plot title of a PlotKind, blank-filled to 23 characters.
std::string PlotTitle(int plotKind);

// With newFrame the screen is cleared and a frame for state.plotRange is laid
// out; then the curve goes on in curveColour, which advances to the next
// colour of the sequence. A curve of one point draws nothing.
void DrawCurve(PlotterContext& context, int& curveColour, bool newFrame,
               std::span<const float> yValues, std::span<const float> xValues);

// Wipes the number of the previous time label and draws the time label, the
// plot title and the axis titles. False when a font cannot be selected.
bool DrawFrameTexts(PlotterContext& context, std::string_view timeLabel, std::string_view yTitle1,
                    std::string_view yTitle2, std::string_view xTitle, float titlePosition,
                    int plotKind);

// The eleven dashed vertical grid lines with their labels.
void DrawXGrid(PlotterContext& context);
// The eleven dashed horizontal grid lines with their labels, the level lines
// (all levels in use but the last) and the prompt.
void DrawYGrid(PlotterContext& context);

inline constexpr std::string_view kPrompt = "Press Return to Continue";

}  // namespace plotter
