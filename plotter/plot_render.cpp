#include "plotter/plot_render.h"

#include <algorithm>

#include "graphics/graphics.h"
#include "plotter/number_fields.h"
#include "plotter/plot_ranges.h"

namespace plotter {
namespace {

constexpr int kTextColour = 1;
constexpr int kLevelColour = 4;
constexpr int kFillColour = 7;  // whole window, grid lines, eraser box
constexpr int kBoxColour = 8;
constexpr std::uint16_t kDashed = 0xF0F0;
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
  if (newFrame) {
    g.ClearScreen();
    const Window w = FrameWindow(r);
    g.SetWindow(true, w.left, w.bottom, w.right, w.top);
    g.SetColor(kFillColour);
    g.Rectangle(true, w.left, w.bottom, w.right, w.top);
    g.SetColor(kBoxColour);
    g.Rectangle(true, r.XMin, r.YMin, r.XMax, r.YMax);
    curveColour = 1;
  }
  g.SetColor(curveColour);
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
  graphics::Graphics& g = context.graphics;
  const PlotRange& r = context.state.plotRange;
  const int maxX = context.state.screenMaxX;
  const int maxY = context.state.screenMaxY;
  if (g.SelectFont(FontSpec("h12w7b")) < 0) return false;
  const double dx = (r.XMax - r.XMin) * 0.1;
  const double dy = (r.YMax - r.YMin) * 0.47;
  g.SetColor(kFillColour);
  g.Rectangle(true, r.XMax + dx, r.YMin + dy, r.XMax + 2 * dx, r.YMin + 1.15 * dy);
  // The box fits the number of a narrow face only: in ours the number starts
  // left of it. The whole number field of the face in force is wiped too, so
  // that no digit of the previous label survives.
  const int labelX = Pixel(maxX, 0.85), labelY = Pixel(maxY, 0.48);
  const int numberX = labelX + g.TextWidth(kTimePrefix);
  FillPixels(context, numberX, labelY, NumberFieldWidth(g), g.TextHeight());
  g.SetColor(kTextColour);
  g.MoveToPixel(labelX, labelY);
  g.OutText(timeLabel);
  if (g.SelectFont(FontSpec("h18w9b")) < 0) return false;
  g.MoveToPixel(Pixel(maxX, 0.3), Pixel(maxY, 0.065));
  g.OutText(PlotTitle(plotKind));
  if (g.SelectFont(FontSpec("h10w5b")) < 0) return false;
  g.MoveToPixel(maxX / 13, maxY / 14);
  g.OutText(yTitle1);
  g.MoveToPixel(maxX / 13, maxY / 11);
  g.OutText(yTitle2);
  g.MoveToPixel(Pixel(maxX, titlePosition), Pixel(maxY, 0.93));
  g.OutText(xTitle);
  return true;
}

void DrawXGrid(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  const PlotRange& r = context.state.plotRange;
  g.SelectFont(FontSpec("h10w5b"));  // on failure the font in force serves
  g.SetLineStyle(kDashed);
  const float step = static_cast<float>((r.XMax - r.XMin) * 0.1);
  float x = static_cast<float>(r.XMin);
  const double ox = (r.XMax - r.XMin) * 0.018;
  const double oy = (r.YMax - r.YMin) * 0.01;
  for (int i = 0; i < 11; ++i) {
    g.SetColor(kFillColour);
    g.MoveTo(x, r.YMin);
    g.LineTo(x, r.YMax);
    g.SetColor(kTextColour);
    g.MoveTo(x - ox, r.YMin - oy);
    g.OutText(XGridLabel(x));
    x = x + step;
  }
}

void DrawYGrid(PlotterContext& context) {
  graphics::Graphics& g = context.graphics;
  const PlotState& s = context.state;
  const PlotRange& r = s.plotRange;
  const float step = static_cast<float>((r.YMax - r.YMin) * 0.1);
  float y = static_cast<float>(r.YMin);
  const double ox = (r.XMax - r.XMin) * 0.095;
  const double oy = (r.YMax - r.YMin) * 0.015;
  for (int i = 0; i < 11; ++i) {
    g.SetColor(kFillColour);
    g.MoveTo(r.XMin, y);
    g.LineTo(r.XMax, y);
    g.SetColor(kTextColour);
    g.MoveTo(r.XMin - ox, y + oy);
    g.OutText(YGridLabel(y));
    y = y + step;
  }
  g.SetLineStyle(kSolid);
  if (s.levelCount > 1) {
    g.SetColor(kLevelColour);
    const int last = std::min<int>(s.levelCount, kLevelCapacity + 1);
    for (int i = 1; i < last; ++i) {
      const double level = s.levels[static_cast<std::size_t>(i)];
      g.MoveTo(r.XMin, level);
      g.LineTo(r.XMax, level);
    }
    g.SetColor(kTextColour);
  }
  g.MoveToPixel(Pixel(s.screenMaxX, 0.4), Pixel(s.screenMaxY, 0.97));
  g.OutText(kPrompt);
}

}  // namespace plotter
