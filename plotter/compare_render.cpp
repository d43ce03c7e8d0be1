/*
 * Draws the additions of a compared frame: patterned curves, survey crosses and the legend in the
 * right margin. Curves are given in world coordinates, while the crosses and the legend are laid
 * out in pixels and turned back into world coordinates through PixelMap, because the drawing calls
 * take those. PixelMap has to repeat the window that the frame was set up with, or these items
 * land in the wrong place. The functions return without drawing when the window has no area.
 */
#include "plotter/compare_render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "graphics/graphics.h"
#include "plotter/plot_render.h"

namespace plotter {
namespace {

constexpr int kFillColour = 7;  // the margin's ground
constexpr std::uint16_t kSolid = 0xFFFF;

// The frame's window (as DrawCurve sets it) and the pixel mapping onto it.
struct PixelMap {
  double left, bottom, right, top;
  double maxX, maxY;
  explicit PixelMap(const PlotState& s) : maxX(s.screenMaxX), maxY(s.screenMaxY) {
    const PlotRange& r = s.plotRange;
    // The margins are 24% of the range on the left and right and 18% above and below. For x from 0
    // to 100 the window runs from -24 to 124, so the right edge of the data box lies at 124/148,
    // about 0.838 of the screen width.
    const double mx = (r.XMax - r.XMin) * 0.24, my = (r.YMax - r.YMin) * 0.18;
    left = r.XMin - mx;
    right = r.XMax + mx;
    bottom = r.YMin - my;
    top = r.YMax + my;
  }
  double PixelX(double x) const { return (x - left) * maxX / (right - left); }
  // Pixel rows count downwards while world y grows upwards, hence the distance from the top.
  double PixelY(double y) const { return (top - y) * maxY / (top - bottom); }
  double WorldX(double px) const { return left + px * (right - left) / maxX; }
  double WorldY(double py) const { return top - py * (top - bottom) / maxY; }
  // Guards the divisions above: an empty or reversed plot range or a screen without size would
  // divide by zero or mirror the picture.
  bool Usable() const { return maxX > 0 && maxY > 0 && right > left && top > bottom; }
};

}  // namespace

// As bits, 0xFF00 is 8 on and 8 off, 0xCCCC 2 on and 2 off, 0xFF18 8, 3, 2, 3 and 0xFCCC 6, 2, 2,
// 2, 2, 2. A run number past the last style gets the last one.
std::uint16_t RunLineStyle(int run) {
  static constexpr std::uint16_t kStyles[kMaxOtherRuns + 1] = {kSolid, 0xFF00, 0xCCCC, 0xFF18,
                                                               0xFCCC};
  return kStyles[std::clamp(run, 0, kMaxOtherRuns)];
}

void DrawStyledCurve(PlotterContext& context, int colour, std::uint16_t pattern,
                     std::span<const float> yValues, std::span<const float> xValues,
                     bool continues) {
  graphics::Graphics& g = context.graphics;
  const PixelMap map(context.state);
  if (!map.Usable()) return;
  const PlotRange& r = context.state.plotRange;
  // Half the marker's size, 0.6% of each range, so that markers look the same whatever the units
  // of the axes.
  const double hx = (r.XMax - r.XMin) * 0.006, hy = (r.YMax - r.YMin) * 0.006;
  g.SetColor(context.style.CurveInk(colour));
  const std::size_t count = std::min(yValues.size(), xValues.size());
  if (count == 0) return;
  // Switched on after the early returns, so that they cannot leave it on, and off again at the end
  // for the drawing that follows.
  g.SetPatternCarried(true);
  // A piece that goes on from the one before starts where the pen stands,
  // the pattern's rhythm kept.
  if (!continues) g.MoveTo(xValues[0], yValues[0]);
  for (std::size_t k = 1; k < count; ++k) {
    const double x = xValues[k], y = yValues[k];
    // Set again for each segment because the marker below switches to solid. The next segment
    // starts at the pen, so this relies on Rectangle leaving the pen at the curve's point.
    g.SetLineStyle(pattern);
    g.LineTo(x, y);
    g.SetLineStyle(kSolid);  // the markers are solid
    g.Rectangle(false, x - hx, y - hy, x + hx, y + hy);
  }
  g.SetLineStyle(kSolid);
  g.SetPatternCarried(false);
}

void DrawSurveyMarker(PlotterContext& context, double time, double elevation) {
  graphics::Graphics& g = context.graphics;
  const PixelMap map(context.state);
  if (!map.Usable()) return;
  // Rounded to whole pixels before the strokes are laid out, so that crosses have the same shape
  // wherever the point falls.
  const double px = std::round(map.PixelX(time)), py = std::round(map.PixelY(elevation));
  g.SetColor(context.style.reportColours ? context.style.surveyColour : kSurveyColour);
  g.SetLineStyle(kSolid);
  // Side 1 runs from (px-3, py-3) to (px+3, py+3), side -1 is the other diagonal.
  for (int side : {-1, 1}) {
    g.MoveTo(map.WorldX(px - 3), map.WorldY(py - 3 * side));
    g.LineTo(map.WorldX(px + 3), map.WorldY(py + 3 * side));
  }
}

namespace {

// `name` cut in the middle until it fits; its end alone when nothing else
// does.
std::string FitMiddle(const std::string& name, const std::function<bool(std::string_view)>& fits) {
  if (fits(name)) return name;
  // Keeps fewer characters in each round, the odd one at the end: when 8 characters fit,
  // "foundation" passes 9, 8 and 7 kept and becomes "fou..ion".
  for (std::size_t keep = name.size() - 1; keep >= 2; --keep) {
    const std::size_t head = keep / 2, tail = keep - head;
    const std::string text = name.substr(0, head) + ".." + name.substr(name.size() - tail);
    if (fits(text)) return text;
  }
  std::string tail = name;
  while (tail.size() > 1 && !fits(tail)) tail.erase(0, 1);
  return tail;
}

}  // namespace

// Fits the names first, then gives those that came out equal their position in the list as a
// prefix. Two runs both labelled "x" become "1:x" and "2:x"; a name that is already unique stays
// as it is.
std::vector<std::string> FitDistinct(const std::vector<std::string>& names,
                                     const std::function<bool(std::string_view)>& fits) {
  std::vector<std::string> fitted;
  for (const std::string& name : names) fitted.push_back(FitMiddle(name, fits));
  for (std::size_t i = 0; i < fitted.size(); ++i) {
    // A copy, since the loop below overwrites fitted[i] and still has to compare with the old
    // text.
    const std::string shared = fitted[i];
    if (std::count(fitted.begin(), fitted.end(), shared) < 2) continue;
    for (std::size_t j = i; j < fitted.size(); ++j) {
      if (fitted[j] != shared) continue;
      const std::string number = std::to_string(j + 1) + ":";
      // Fitted anew from the full name, with the prefix counted in the width.
      fitted[j] = number + FitMiddle(names[j], [&](std::string_view text) {
                    return fits(number + std::string(text));
                  });
    }
  }
  return fitted;
}

// 0.85 of the width lies just right of the data box, which ends at about 0.838.
int LegendLeft(const PlotState& state) { return static_cast<int>(state.screenMaxX * 0.85); }
int LegendTop(const PlotState& state) { return static_cast<int>(state.screenMaxY * 0.54); }

void DrawLegend(PlotterContext& context, const std::vector<LegendRow>& rows) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PixelMap map(s);
  if (rows.empty() || !map.Usable()) return;
  // Without erasers the legend is drawn once per frame; its rows do not
  // change on a profile frame.
  const bool once = !context.style.eraser;
  if (once && context.state.legendShown) return;
  context.state.legendShown = true;
  g.SelectFont(FontSpec("h10w5b"));  // on failure the font in force serves
  const int left = LegendLeft(s), top = LegendTop(s);
  // With a text height of 10 a row is 13 pixels; the floor of 8 keeps rows apart if the font
  // reports less.
  const int rowHeight = std::max(g.TextHeight(), 8) + 3;
  // On a screen with screenMaxX 639, left is 543, the sample 24 pixels wide, the text starts at
  // 570 and has 69 pixels of room.
  const int sampleWidth = std::max(6, (s.screenMaxX - left) / 4);
  const int textLeft = left + sampleWidth + 3;
  const int room = s.screenMaxX - textLeft;
  // The legend's area back to the margin's ground.
  g.SetLineStyle(kSolid);
  // Rows stop above the horizontal value labels.
  const int limit = static_cast<int>(s.screenMaxY * 0.86);
  const int bottom = std::min<int>(top + rowHeight * static_cast<int>(rows.size()), limit);
  if (!once) {
    g.SetColor(kFillColour);
    g.Rectangle(true, map.WorldX(left), map.WorldY(top), map.WorldX(s.screenMaxX),
                map.WorldY(bottom));
  }
  std::vector<std::string> runNames;
  for (const LegendRow& row : rows)
    if (row.sample == LegendRow::Sample::kLine) runNames.push_back(row.text);
  // The run names are fitted together, not row by row, because telling them apart needs the whole
  // list.
  runNames =
      FitDistinct(runNames, [&](std::string_view text) { return g.TextWidth(text) <= room; });
  std::size_t nextRun = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LegendRow& row = rows[i];
    const int y = top + rowHeight * static_cast<int>(i);
    // Stops at the first row that would not fit whole: with screenMaxY 479 and rows of 13 pixels,
    // top is 258, limit 411, and 11 rows are drawn.
    if (y + rowHeight > limit) break;
    const int middle = y + rowHeight / 2;
    if (row.sample == LegendRow::Sample::kLine) {
      g.SetColor(context.style.CurveInk(row.colour));
      g.SetLineStyle(row.pattern);
      g.MoveTo(map.WorldX(left), map.WorldY(middle));
      g.LineTo(map.WorldX(left + sampleWidth - 1), map.WorldY(middle));
      g.SetLineStyle(kSolid);
    } else if (row.sample == LegendRow::Sample::kSurvey) {
      DrawSurveyMarker(context, map.WorldX(left + sampleWidth / 2), map.WorldY(middle));
    }
    // runNames holds the line rows only, in order, so nextRun advances on those alone. Other texts
    // are just cut at the end by the loop below.
    std::string text = row.sample == LegendRow::Sample::kLine ? runNames[nextRun++] : row.text;
    while (!text.empty() && g.TextWidth(text) > room) text.pop_back();
    g.SetColor(context.style.CurveInk(row.colour));
    g.MoveToPixel(textLeft, y + (rowHeight - g.TextHeight()) / 2);
    g.OutText(text);
  }
  g.SetColor(context.style.textColour);
}

}  // namespace plotter
