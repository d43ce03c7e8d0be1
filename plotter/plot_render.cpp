#include "plotter/plot_render.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "graphics/graphics.h"
#include "plotter/number_fields.h"
#include "plotter/plot_ranges.h"
#include "plotter/round_ticks.h"

namespace plotter {
namespace {

constexpr std::uint16_t kSolid = 0xFFFF;

// A fraction of the screen size, truncated to a whole pixel.
int Pixel(int screenMax, double fraction) { return static_cast<int>(screenMax * fraction); }

// The window a frame maps onto the whole screen: the data box and margins of
// 24 % of its width and 18 % of its height.
struct Window {
  double left, bottom, right, top;
};
Window FrameWindow(const PlotRange& r) {
  const double mx = (r.XMax - r.XMin) * 0.24;
  const double my = (r.YMax - r.YMin) * 0.18;
  return {r.XMin - mx, r.YMin - my, r.XMax + mx, r.YMax + my};
}

// Fills whole pixels (left, top, width, height) in the current colour,
// through the window coordinates the drawing operations take.
void FillPixels(PlotterContext& context, int left, int top, int width, int height) {
  const PlotState& s = context.state;
  if (width <= 0 || height <= 0 || s.screenMaxX <= 0 || s.screenMaxY <= 0) return;
  const Window w = FrameWindow(s.plotRange);
  auto x = [&](int px) { return w.left + px * (w.right - w.left) / s.screenMaxX; };
  auto y = [&](int py) { return w.top - py * (w.top - w.bottom) / s.screenMaxY; };
  context.graphics.Rectangle(true, x(left), y(top), x(left + width - 1), y(top + height - 1));
}

// Width of the widest text a 5-character number field can hold in the
// selected font.
int NumberFieldWidth(const graphics::Graphics& g) {
  int widest = 0;
  for (char c : std::string_view("0123456789.-* ")) {
    widest = std::max(widest, g.TextWidth(std::string(5, c)));
  }
  return widest;
}

constexpr std::string_view kTimePrefix = "Time: ";

// The level lines: all levels in use but the last.
void DrawLevels(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PlotRange& r = s.plotRange;
  if (s.levelCount <= 1) return;
  g.SetColor(context.style.levelColour);
  const int last = std::min<int>(s.levelCount, kLevelCapacity + 1);
  for (int i = 1; i < last; ++i) {
    const double level = s.levels[static_cast<std::size_t>(i)];
    g.MoveTo(r.XMin, level);
    g.LineTo(r.XMax, level);
  }
  g.SetColor(context.style.textColour);
}

// Window coordinates to pixels, as SetWindow maps them.
struct PixelMapping {
  Window w;
  int maxX, maxY;
  double X(double x) const { return (x - w.left) * maxX / (w.right - w.left); }
  double Y(double y) const { return (w.top - y) * maxY / (w.top - w.bottom); }
};
PixelMapping Mapping(const PlotState& s) {
  return {FrameWindow(s.plotRange), s.screenMaxX, s.screenMaxY};
}

// `text` without the blanks of its field.
std::string_view Trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') + 1 - begin);
}

// The largest of the style's faces, down to the classic small one, in which
// `text` fits `room` pixels; that one when none does. False when no face can
// be selected.
bool SelectFitting(graphics::Graphics& g, const std::string& first, std::string_view text,
                   int room) {
  static constexpr std::string_view kSizes[] = {"h18w9b", "h12w7b", "h10w5b"};
  std::size_t i = 0;
  while (i + 1 < std::size(kSizes) && kSizes[i] != first) ++i;
  for (; i < std::size(kSizes); ++i) {
    if (g.SelectFont(FontSpec(kSizes[i])) < 0) return false;
    if (g.TextWidth(text) <= room) return true;
  }
  return true;
}

// The height of the tick labels' face.
int TickFontHeight(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  g.SelectFont(FontSpec(context.style.tickFont));
  return g.TextHeight();
}

// The axis title with its unit: "EFFECTIVE STRESS (kPa)".
std::string WithUnit(std::string_view title, const std::string& unit) {
  std::string text(Trimmed(title));
  if (!unit.empty() && !text.empty()) text += " (" + unit + ")";
  return text;
}

// What an axis title's quantity is measured in.
Measure MeasureOf(std::string_view title) {
  const std::string_view t = Trimmed(title);
  if (t == "VOID RATIO") return Measure::kNone;
  if (t == "TIME") return Measure::kTime;
  if (t == "ELEVATION" || t == "HEIGHT") return Measure::kLength;
  return Measure::kStress;
}

// The key of times: every curve of the frame with its time in its colour,
// in the right margin; the latest at the bottom when not all fit.
void DrawTimeKey(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PlotStyle& style = context.style;
  const PixelMapping map = Mapping(s);
  const int left = static_cast<int>(map.X(s.plotRange.XMax)) + 8;
  g.SelectFont(FontSpec(style.timeFont));
  const int row = g.TextHeight() + 2;
  int y = Pixel(s.screenMaxY, 0.2);
  g.SetColor(style.textColour);
  g.MoveToPixel(left, y);
  g.OutText("TIME");
  const std::string unit = UnitText(style.units, Measure::kTime);
  y += row;
  if (!unit.empty()) {
    g.MoveToPixel(left, y);
    g.OutText(unit);
    y += row;
  }
  // Above the compared runs' legend.
  const int bottom = Pixel(s.screenMaxY, 0.52);
  const std::size_t fit = static_cast<std::size_t>(std::max(0, (bottom - y) / row));
  const auto& times = s.curveTimes;
  const std::size_t first = times.size() > fit ? times.size() - fit : 0;
  for (std::size_t i = first; i < times.size(); ++i) {
    g.SetColor(style.CurveInk(times[i].colour));
    g.MoveToPixel(left, y);
    g.OutText(TickLabel(times[i].time, 0));
    y += row;
  }
  g.SetColor(style.textColour);
}

bool DrawReportTexts(PlotterContext& context, std::string_view yTitle1, std::string_view yTitle2,
                     std::string_view xTitle, int plotKind, bool timeKey) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PlotStyle& style = context.style;
  const PixelMapping map = Mapping(s);
  const int width = s.screenMaxX + 1;
  if (timeKey && style.timeKey) DrawTimeKey(context);
  g.SetColor(style.textColour);
  // The title centred over the box, in the largest face that fits the frame.
  const std::string title(Trimmed(PlotTitle(plotKind)));
  if (!SelectFitting(g, style.titleFont, title, width - 4)) return false;
  const int titleY = std::max(2, Pixel(s.screenMaxY, 0.065) - g.TextHeight() / 3);
  const int titleHeight = g.TextHeight();
  g.MoveToPixel(std::max(2, (width - g.TextWidth(title)) / 2), titleY);
  g.OutText(title);
  // The vertical axis title on one line over the box, from its left edge.
  const Measure yMeasure = MeasureOf(yTitle1);
  std::string yText(Trimmed(yTitle1));
  if (!Trimmed(yTitle2).empty()) yText += " " + std::string(Trimmed(yTitle2));
  yText = WithUnit(yText, UnitText(style.units, yMeasure));
  const int boxLeft = static_cast<int>(map.X(s.plotRange.XMin));
  if (!SelectFitting(g, style.smallFont, yText, width - boxLeft - 2)) return false;
  const int boxTop = static_cast<int>(map.Y(s.plotRange.YMax));
  g.MoveToPixel(boxLeft, std::max(titleY + titleHeight + 1, boxTop - g.TextHeight() - 6));
  g.OutText(yText);
  // The horizontal axis title centred under the box, below the labels.
  const std::string x = WithUnit(xTitle, UnitText(style.units, MeasureOf(xTitle)));
  if (!SelectFitting(g, style.smallFont, x, width - 4)) return false;
  const int boxMiddle = static_cast<int>((map.X(s.plotRange.XMin) + map.X(s.plotRange.XMax)) / 2);
  const int belowLabels =
      static_cast<int>(map.Y(s.plotRange.YMin)) + 6 + TickFontHeight(context) + 3;
  const int xTitleY =
      std::min(std::max(belowLabels, Pixel(s.screenMaxY, 0.91)), s.screenMaxY - g.TextHeight());
  const int xLeft =
      std::clamp(boxMiddle - g.TextWidth(x) / 2, 2, std::max(2, width - 2 - g.TextWidth(x)));
  g.MoveToPixel(xLeft, xTitleY);
  g.OutText(x);
  return true;
}

// The round ticks of an axis: eight steps, fewer where the horizontal labels
// would run into each other on a small frame.
RoundTicks AxisTicks(PlotterContext& context, bool horizontal) {
  const PlotRange& r = context.state.plotRange;
  if (!horizontal) return MakeRoundTicks(r.YMin, r.YMax);
  graphics::Graphics& g = context.graphics;
  g.SelectFont(FontSpec(context.style.tickFont));
  const PixelMapping map = Mapping(context.state);
  const double boxWidth = map.X(r.XMax) - map.X(r.XMin);
  RoundTicks ticks;
  for (int intervals : {8, 4, 2}) {
    ticks = MakeRoundTicks(r.XMin, r.XMax, intervals);
    int widest = 0;
    for (double v : ticks.values)
      widest = std::max(widest, g.TextWidth(TickLabel(v, ticks.decimals)));
    const double spacing = boxWidth * ticks.step / (r.XMax - r.XMin);
    if (widest + 6 <= spacing) break;
  }
  return ticks;
}

// The light grid lines of round ticks, under every curve of the frame.
void DrawRoundGridLines(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  const PlotRange& r = context.state.plotRange;
  g.SetColor(context.style.gridColour);
  g.SetLineStyle(context.style.gridPattern);
  for (double x : AxisTicks(context, true).values) {
    g.MoveTo(x, r.YMin);
    g.LineTo(x, r.YMax);
  }
  for (double y : AxisTicks(context, false).values) {
    g.MoveTo(r.XMin, y);
    g.LineTo(r.XMax, y);
  }
  g.SetLineStyle(kSolid);
}

// The tick marks outside the box and their labels, of one axis.
void DrawRoundAxis(PlotterContext& context, bool horizontal) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PlotRange& r = s.plotRange;
  const PlotStyle& style = context.style;
  const PixelMapping map = Mapping(s);
  // Pixels back to the window, for the tick marks' lengths.
  const double perPixelX = (map.w.right - map.w.left) / std::max<int>(1, s.screenMaxX);
  const double perPixelY = (map.w.top - map.w.bottom) / std::max<int>(1, s.screenMaxY);
  constexpr int kTick = 5;
  g.SelectFont(FontSpec(style.tickFont));  // on failure the font in force serves
  const RoundTicks ticks = AxisTicks(context, horizontal);
  for (double v : ticks.values) {
    const std::string label = TickLabel(v, ticks.decimals);
    g.SetColor(style.boxFrameColour);
    if (horizontal) {
      g.MoveTo(v, r.YMin);
      g.LineTo(v, r.YMin - kTick * perPixelY);
      g.SetColor(style.textColour);
      g.MoveToPixel(static_cast<int>(std::lround(map.X(v))) - g.TextWidth(label) / 2,
                    static_cast<int>(map.Y(r.YMin)) + kTick + 2);
    } else {
      g.MoveTo(r.XMin, v);
      g.LineTo(r.XMin - kTick * perPixelX, v);
      g.SetColor(style.textColour);
      g.MoveToPixel(static_cast<int>(map.X(r.XMin)) - kTick - 3 - g.TextWidth(label),
                    static_cast<int>(std::lround(map.Y(v))) - g.TextHeight() / 2);
    }
    g.OutText(label);
  }
}

}  // namespace

std::string FontSpec(std::string_view sizePart) {
  return FitField("t'helv'" + std::string(sizePart), 20);
}

std::string PlotTitle(int plotKind) {
  switch (plotKind) {
    case 1:
      return FitField("COMPRESSIBLE FOUNDATION", 23);
    case 2:
      return FitField("DREDGED  FILL", 23);
    default:
      return FitField("SURFACE ELEVATION", 23);
  }
}

void DrawCurve(PlotterContext& context, int& curveColour, bool newFrame,
               std::span<const float> yValues, std::span<const float> xValues) {
  graphics::Graphics& g = context.graphics;
  const PlotRange& r = context.state.plotRange;
  const PlotStyle& style = context.style;
  if (newFrame) {
    g.ClearScreen();
    const Window w = FrameWindow(r);
    g.SetWindow(true, w.left, w.bottom, w.right, w.top);
    g.SetColor(style.groundColour);
    g.Rectangle(true, w.left, w.bottom, w.right, w.top);
    g.SetColor(style.boxColour);
    g.Rectangle(true, r.XMin, r.YMin, r.XMax, r.YMax);
    curveColour = 1;
    context.state.curveTimes.clear();
    context.state.legendShown = false;
    // Round ticks lay their light grid under the curves.
    if (style.roundTicks) DrawRoundGridLines(context);
    // All frames of this scale start from here.
    g.KeepBackground();
  }
  g.SetColor(style.CurveInk(curveColour));
  const double hx = (r.XMax - r.XMin) * 0.006;
  const double hy = (r.YMax - r.YMin) * 0.006;
  const std::size_t count = std::min(yValues.size(), xValues.size());
  for (std::size_t k = 1; k < count; ++k) {
    g.MoveTo(xValues[k - 1], yValues[k - 1]);
    const double x = xValues[k];
    const double y = yValues[k];
    g.LineTo(x, y);
    g.Rectangle(false, x - hx, y - hy, x + hx, y + hy);
  }
  curveColour = NextCurveColour(curveColour);
}

bool DrawFrameTexts(PlotterContext& context, std::string_view timeLabel, std::string_view yTitle1,
                    std::string_view yTitle2, std::string_view xTitle, float titlePosition,
                    int plotKind) {
  if (context.style.roundTicks) {
    return DrawReportTexts(context, yTitle1, yTitle2, xTitle, plotKind, !timeLabel.empty());
  }
  graphics::Graphics& g = context.graphics;
  const PlotStyle& style = context.style;
  const PlotRange& r = context.state.plotRange;
  const int maxX = context.state.screenMaxX;
  const int maxY = context.state.screenMaxY;
  if (g.SelectFont(FontSpec(style.timeFont)) < 0) return false;
  const double dx = (r.XMax - r.XMin) * 0.1;
  const double dy = (r.YMax - r.YMin) * 0.47;
  const int labelX = Pixel(maxX, 0.85), labelY = Pixel(maxY, 0.48);
  if (style.eraser) {
    g.SetColor(style.groundColour);
    g.Rectangle(true, r.XMax + dx, r.YMin + dy, r.XMax + 2 * dx, r.YMin + 1.15 * dy);
    // The box fits the number of a narrow face only: in ours the number
    // starts left of it. The whole number field of the face in force is
    // wiped too, so that no digit of the previous label survives.
    const int numberX = labelX + g.TextWidth(kTimePrefix);
    FillPixels(context, numberX, labelY, NumberFieldWidth(g), g.TextHeight());
  }
  g.SetColor(style.textColour);
  g.MoveToPixel(labelX, labelY);
  g.OutText(timeLabel);
  if (g.SelectFont(FontSpec(style.titleFont)) < 0) return false;
  g.MoveToPixel(Pixel(maxX, 0.3), Pixel(maxY, 0.065));
  g.OutText(PlotTitle(plotKind));
  if (g.SelectFont(FontSpec(style.smallFont)) < 0) return false;
  g.MoveToPixel(maxX / 13, maxY / 14);
  g.OutText(yTitle1);
  g.MoveToPixel(maxX / 13, maxY / 11);
  g.OutText(yTitle2);
  g.MoveToPixel(Pixel(maxX, titlePosition), Pixel(maxY, 0.93));
  g.OutText(xTitle);
  return true;
}

void DrawXGrid(PlotterContext& context) {
  if (context.style.roundTicks) return DrawRoundAxis(context, true);
  graphics::Graphics& g = context.graphics;
  const PlotStyle& style = context.style;
  const PlotRange& r = context.state.plotRange;
  g.SelectFont(FontSpec(style.tickFont));  // on failure the font in force serves
  g.SetLineStyle(style.gridPattern);
  const float step = static_cast<float>((r.XMax - r.XMin) * 0.1);
  float x = static_cast<float>(r.XMin);
  const double ox = (r.XMax - r.XMin) * 0.018;
  const double oy = (r.YMax - r.YMin) * 0.01;
  for (int i = 0; i < 11; ++i) {
    g.SetColor(style.gridColour);
    g.MoveTo(x, r.YMin);
    g.LineTo(x, r.YMax);
    g.SetColor(style.textColour);
    g.MoveTo(x - ox, r.YMin - oy);
    g.OutText(XGridLabel(x));
    x = x + step;
  }
}

void DrawYGrid(PlotterContext& context) {
  if (context.style.roundTicks) {
    DrawRoundAxis(context, false);
    DrawLevels(context);
    // The box's frame over the grid's ends and the level lines' ends.
    const PlotRange& r = context.state.plotRange;
    context.graphics.SetColor(context.style.boxFrameColour);
    context.graphics.Rectangle(false, r.XMin, r.YMin, r.XMax, r.YMax);
    context.graphics.SetColor(context.style.textColour);
    return;
  }
  graphics::Graphics& g = context.graphics;
  const PlotStyle& style = context.style;
  const PlotState& s = context.state;
  const PlotRange& r = s.plotRange;
  const float step = static_cast<float>((r.YMax - r.YMin) * 0.1);
  float y = static_cast<float>(r.YMin);
  const double ox = (r.XMax - r.XMin) * 0.095;
  const double oy = (r.YMax - r.YMin) * 0.015;
  for (int i = 0; i < 11; ++i) {
    g.SetColor(style.gridColour);
    g.MoveTo(r.XMin, y);
    g.LineTo(r.XMax, y);
    g.SetColor(style.textColour);
    g.MoveTo(r.XMin - ox, y + oy);
    g.OutText(YGridLabel(y));
    y = y + step;
  }
  g.SetLineStyle(kSolid);
  DrawLevels(context);
  if (style.prompt) {
    g.MoveToPixel(Pixel(s.screenMaxX, 0.4), Pixel(s.screenMaxY, 0.97));
    g.OutText(kPrompt);
  }
}

}  // namespace plotter
