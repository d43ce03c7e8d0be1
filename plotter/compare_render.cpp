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
    const double mx = (r.XMax - r.XMin) * 0.24, my = (r.YMax - r.YMin) * 0.18;
    left = r.XMin - mx;
    right = r.XMax + mx;
    bottom = r.YMin - my;
    top = r.YMax + my;
  }
  double PixelX(double x) const { return (x - left) * maxX / (right - left); }
  double PixelY(double y) const { return (top - y) * maxY / (top - bottom); }
  double WorldX(double px) const { return left + px * (right - left) / maxX; }
  double WorldY(double py) const { return top - py * (top - bottom) / maxY; }
  bool Usable() const { return maxX > 0 && maxY > 0 && right > left && top > bottom; }
};

bool PatternOn(std::uint16_t pattern, int pixel) { return (pattern >> (15 - (pixel & 15))) & 1u; }

// One segment in pixels, drawn as the solid pieces of the pattern.
void PatternedSegment(graphics::Graphics& g, const PixelMap& map, double x0, double y0, double x1,
                      double y1, std::uint16_t pattern, int& phase) {
  const double px0 = map.PixelX(x0), py0 = map.PixelY(y0);
  const double px1 = map.PixelX(x1), py1 = map.PixelY(y1);
  const double steps = std::max(std::fabs(px1 - px0), std::fabs(py1 - py0));
  if (!std::isfinite(steps)) return;
  const int n = static_cast<int>(std::lround(steps));
  auto at = [&](int i, double& x, double& y) {
    const double f = n > 0 ? static_cast<double>(i) / n : 0;
    x = x0 + f * (x1 - x0);
    y = y0 + f * (y1 - y0);
  };
  int i = 0;
  while (i <= n) {
    if (!PatternOn(pattern, phase + i)) {
      ++i;
      continue;
    }
    int j = i;
    while (j + 1 <= n && PatternOn(pattern, phase + j + 1)) ++j;
    double ax, ay, bx, by;
    at(i, ax, ay);
    at(j, bx, by);
    g.MoveTo(ax, ay);
    g.LineTo(bx, by);
    i = j + 1;
  }
  phase = (phase + n) & 15;  // the end pixel is the next segment's first
}

}  // namespace

std::uint16_t RunLineStyle(int run) {
  static constexpr std::uint16_t kStyles[kMaxOtherRuns + 1] = {kSolid, 0xFF00, 0xCCCC, 0xFF18,
                                                               0xFCCC};
  return kStyles[std::clamp(run, 0, kMaxOtherRuns)];
}

void DrawStyledCurve(PlotterContext& context, int colour, std::uint16_t pattern,
                     std::span<const float> yValues, std::span<const float> xValues, int& phase) {
  graphics::Graphics& g = context.graphics;
  const PixelMap map(context.state);
  if (!map.Usable()) return;
  const PlotRange& r = context.state.plotRange;
  const double hx = (r.XMax - r.XMin) * 0.006, hy = (r.YMax - r.YMin) * 0.006;
  g.SetColor(colour);
  g.SetLineStyle(kSolid);
  const std::size_t count = std::min(yValues.size(), xValues.size());
  for (std::size_t k = 1; k < count; ++k) {
    const double x = xValues[k], y = yValues[k];
    PatternedSegment(g, map, xValues[k - 1], yValues[k - 1], x, y, pattern, phase);
    g.Rectangle(false, x - hx, y - hy, x + hx, y + hy);
  }
}

void DrawSurveyMarker(PlotterContext& context, double time, double elevation) {
  graphics::Graphics& g = context.graphics;
  const PixelMap map(context.state);
  if (!map.Usable()) return;
  const double px = std::round(map.PixelX(time)), py = std::round(map.PixelY(elevation));
  g.SetColor(kSurveyColour);
  g.SetLineStyle(kSolid);
  for (int side : {-1, 1}) {
    g.MoveTo(map.WorldX(px - 3), map.WorldY(py - 3 * side));
    g.LineTo(map.WorldX(px + 3), map.WorldY(py + 3 * side));
  }
}

int LegendLeft(const PlotState& state) { return static_cast<int>(state.screenMaxX * 0.85); }
int LegendTop(const PlotState& state) { return static_cast<int>(state.screenMaxY * 0.54); }

void DrawLegend(PlotterContext& context, const std::vector<LegendRow>& rows) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PixelMap map(s);
  if (rows.empty() || !map.Usable()) return;
  g.SelectFont(FontSpec("h10w5b"));  // on failure the font in force serves
  const int left = LegendLeft(s), top = LegendTop(s);
  const int rowHeight = std::max(g.TextHeight(), 8) + 3;
  const int sampleWidth = std::max(6, (s.screenMaxX - left) / 4);
  const int textLeft = left + sampleWidth + 3;
  const int room = s.screenMaxX - textLeft;
  // The legend's area back to the margin's ground.
  g.SetColor(kFillColour);
  g.SetLineStyle(kSolid);
  // Rows stop above the horizontal value labels.
  const int limit = static_cast<int>(s.screenMaxY * 0.86);
  const int bottom = std::min<int>(top + rowHeight * static_cast<int>(rows.size()), limit);
  g.Rectangle(true, map.WorldX(left), map.WorldY(top), map.WorldX(s.screenMaxX),
              map.WorldY(bottom));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LegendRow& row = rows[i];
    const int y = top + rowHeight * static_cast<int>(i);
    if (y + rowHeight > limit) break;
    const int middle = y + rowHeight / 2;
    if (row.sample == LegendRow::Sample::kLine) {
      int phase = 0;
      g.SetColor(row.colour);
      PatternedSegment(g, map, map.WorldX(left), map.WorldY(middle),
                       map.WorldX(left + sampleWidth - 1), map.WorldY(middle), row.pattern, phase);
    } else if (row.sample == LegendRow::Sample::kSurvey) {
      DrawSurveyMarker(context, map.WorldX(left + sampleWidth / 2), map.WorldY(middle));
    }
    std::string text = row.text;
    while (!text.empty() && g.TextWidth(text) > room) text.pop_back();
    g.SetColor(row.colour);
    g.MoveToPixel(textLeft, y + (rowHeight - g.TextHeight()) / 2);
    g.OutText(text);
  }
  g.SetColor(1);
}

}  // namespace plotter
