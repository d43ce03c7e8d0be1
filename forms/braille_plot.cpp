/*
 * Turns a list of points into a small curve plot made of text cells. Tick numbers are worked out
 * first, because the widest y number decides how many columns are left for the canvas. A DotMap
 * then converts world values to dots, the canvas collects line dots as bits and markers as a
 * separate list, and Draw copies both to the screen at the end. FitAxis is a separate step for
 * callers, which choose axes before asking for a plot.
 */
#include "forms/braille_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace forms {

namespace {

// Bit of each dot of a braille cell, indexed [y][x] within the cell.
constexpr unsigned char kDotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

// log10 needs a positive value. Place checks the point with OnAxis first, but the ends of a log
// axis must already be positive when they arrive here.
double Transform(double v, AxisScale scale) {
  return scale == AxisScale::kLog10 ? std::log10(v) : v;
}

// 1, 2 or 5 times a power of ten, at least `rough`.
double NiceStep(double rough) {
  // Zero, negative, NaN and infinite input all give 1, so callers can divide by the result.
  if (!(rough > 0) || !std::isfinite(rough)) return 1;
  double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    // The slack keeps a value that rounding left just above a round step from jumping to the next
    // one. For 0.625 the power is 0.1, and 0.1, 0.2 and 0.5 are too small, so the step is 1.
    if (m * power >= rough * (1 - 1e-9)) return m * power;
  }
  return 10 * power;
}

std::string DecadeText(int exponent) {
  if (exponent >= 0 && exponent <= 4) return std::string("1") + std::string(exponent, '0');
  // Exponent -2 gives "0." plus one zero plus "1", which is "0.01".
  if (exponent < 0 && exponent >= -4) return "0." + std::string(-exponent - 1, '0') + "1";
  char text[16];
  std::snprintf(text, sizeof text, "1E%+03d", exponent);
  return text;
}

std::string LinearText(double v, double step) {
  // Zero is judged relative to the step: with a step of 0.5, anything nearer to it than 5e-7
  // counts.
  if (std::fabs(v) < step * 1e-6) v = 0;  // no "-0" or "1E-17" at the origin
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// Maps world coordinates of a plot to dots of its canvas.
struct DotMap {
  Axis x, y;
  int width, height;
  bool Place(const PlotPoint& p, int& dx, int& dy) const {
    if (!OnAxis(p.x, x.scale) || !OnAxis(p.y, y.scale)) return false;
    double x0 = Transform(x.min, x.scale), x1 = Transform(x.max, x.scale);
    double y0 = Transform(y.min, y.scale), y1 = Transform(y.max, y.scale);
    // An axis without extent refuses every point, which also keeps the divisions below from
    // dividing by zero.
    if (!(x1 > x0) || !(y1 > y0)) return false;
    double fx = (Transform(p.x, x.scale) - x0) / (x1 - x0);
    double fy = (Transform(p.y, y.scale) - y0) / (y1 - y0);
    // Points beyond the axes are clamped to the border rather than lost.
    fx = std::clamp(fx, 0.0, 1.0);
    fy = std::clamp(fy, 0.0, 1.0);
    dx = static_cast<int>(std::lround(fx * (width - 1)));
    // World y grows upwards and dot y downwards, hence the flip. With 40 dot rows and y = 3 on
    // 0..4, 0.75 * 39 rounds to 29, giving dot row 10.
    dy = height - 1 - static_cast<int>(std::lround(fy * (height - 1)));
    return true;
  }
};

}  // namespace

// Negative sizes become 0, leaving an empty canvas that ignores every dot. bits_ is sized from the
// clamped members, so they must stay declared before it.
BrailleCanvas::BrailleCanvas(int columns, int rows)
    : columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)),
      bits_(static_cast<size_t>(columns_) * rows_, 0) {}

void BrailleCanvas::SetDot(int x, int y) {
  if (x < 0 || y < 0 || x >= DotWidth() || y >= DotHeight()) return;
  // Each cell covers 2 x 4 dots: dot (3, 5) is in column 1, row 1, with bit kDotBit[1][1], 0x10.
  bits_[static_cast<size_t>(y / 4) * columns_ + x / 2] |= kDotBit[y % 4][x % 2];
}

bool BrailleCanvas::Dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= DotWidth() || y >= DotHeight()) return false;
  return (bits_[static_cast<size_t>(y / 4) * columns_ + x / 2] & kDotBit[y % 4][x % 2]) != 0;
}

// Bresenham's algorithm for all directions, both ends included. dy is held negative so that one
// error term serves both axes; equal ends set a single dot.
void BrailleCanvas::Line(int x0, int y0, int x1, int y1) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    SetDot(x0, y0);
    if (x0 == x1 && y0 == y1) return;
    // Both tests use the error from before either step, so one pass can move diagonally. From (0,
    // 0) to (5, 3) err starts at 2, e2 is 4, and both x and y advance.
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void BrailleCanvas::Mark(int x, int y, char32_t ch, Colour colour) {
  if (x < 0 || y < 0 || x >= DotWidth() || y >= DotHeight()) return;
  int column = x / 2, row = y / 4;
  // A cell holds at most one marker and the latest wins. DrawCurvePlot relies on this to let the
  // highlight replace a marker in the same cell.
  for (MarkCell& m : marks_) {
    if (m.column == column && m.row == row) {
      m = {column, row, ch, colour};
      return;
    }
  }
  marks_.push_back({column, row, ch, colour});
}

char32_t BrailleCanvas::CellChar(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return U' ';
  return U'\u2800' + bits_[static_cast<size_t>(row) * columns_ + column];
}

void BrailleCanvas::Draw(ScreenBuffer& screen, int row, int col, Colour fg, Colour bg) const {
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) screen.Put(row + r, col + c, CellChar(c, r), fg, bg);
  }
  // Markers go last because the loop above has already written a braille character to their cells.
  for (const MarkCell& m : marks_) screen.Put(row + m.row, col + m.column, m.ch, m.colour, bg);
}

bool OnAxis(double value, AxisScale scale) {
  return std::isfinite(value) && (scale == AxisScale::kLinear || value > 0);
}

Axis FitAxis(const std::vector<double>& values, AxisScale scale) {
  double lo = INFINITY, hi = -INFINITY;
  for (double v : values) {
    if (!OnAxis(v, scale)) continue;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  if (scale == AxisScale::kLog10) {
    // lo is still above hi when no value was usable.
    if (!(lo <= hi)) return {1, 10, scale};
    double a = std::floor(std::log10(lo)), b = std::ceil(std::log10(hi));
    // A lone exact decade such as 100 gives a = b = 2; widening to 3 makes the axis 100..1000.
    if (b <= a) b = a + 1;
    return {std::pow(10.0, a), std::pow(10.0, b), scale};
  }
  if (!(lo <= hi)) return {0, 1, scale};
  // Equal values need some width, or the step would be meaningless: 5 becomes 4.5..5.5, and 0
  // becomes -1..1.
  if (hi == lo) {
    double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  double step = NiceStep((hi - lo) / 4);
  return {std::floor(lo / step) * step, std::ceil(hi / step) * step, scale};
}

std::vector<Tick> AxisTicks(const Axis& axis, int maxTicks) {
  std::vector<Tick> ticks;
  maxTicks = std::max(maxTicks, 2);
  if (axis.scale == AxisScale::kLog10) {
    if (!(axis.min > 0) || !(axis.max > axis.min)) return ticks;
    // The slack keeps a decade at either end when log10 lands a hair off the integer.
    int a = static_cast<int>(std::ceil(std::log10(axis.min) - 1e-9));
    int b = static_cast<int>(std::floor(std::log10(axis.max) + 1e-9));
    // Rounds the division up so the count stays within maxTicks: 12 decades with 5 ticks give (12
    // + 3) / 4 = 3, so every third decade is numbered.
    int every = std::max(1, (b - a + maxTicks - 2) / (maxTicks - 1));
    for (int e = a; e <= b; e += every) ticks.push_back({std::pow(10.0, e), DecadeText(e)});
    return ticks;
  }
  if (!(axis.max > axis.min) || !std::isfinite(axis.max - axis.min)) return ticks;
  double step = NiceStep((axis.max - axis.min) / (maxTicks - 1));
  // Starts at the first multiple of step on the axis, not at its end: 0.5..3.5 with step 1 gives
  // 1, 2, 3.
  for (double v = std::ceil(axis.min / step - 1e-9) * step; v <= axis.max + step * 1e-9;
       v += step) {
    ticks.push_back({v, LinearText(v, step)});
    // Bounds the loop even if step is too small beside v to change it.
    if (ticks.size() > static_cast<size_t>(maxTicks)) break;
  }
  return ticks;
}

void DrawCurvePlot(ScreenBuffer& screen, const Rect& area, const PlotDesign& design,
                   const std::vector<PlotPoint>& points, int highlight,
                   const PlotColours& colours) {
  screen.Fill(area, U' ', colours.fg, colours.bg);
  // Title, canvas, x axis line, x numbers, x name: the canvas needs a row at least.
  int canvasRows = area.height - 4;
  std::vector<Tick> yTicks = AxisTicks(design.y, std::max(2, canvasRows / 2 + 1));
  int margin = 1;
  for (const Tick& t : yTicks) margin = std::max(margin, static_cast<int>(t.text.size()));
  // Longer numbers are cut to 7 columns so that they cannot eat up the canvas.
  margin = std::min(margin, 7) + 1;  // numbers, then the axis line
  int canvasColumns = area.width - margin - 1;
  screen.PutText(area.row,
                 area.col + std::max(0, (area.width - static_cast<int>(design.title.size())) / 2),
                 design.title, colours.fg, colours.bg, area.width);
  // The title is already drawn, so a small area still shows it.
  if (canvasRows < 1 || canvasColumns < 2) return;

  BrailleCanvas canvas(canvasColumns, canvasRows);
  DotMap map{design.x, design.y, canvas.DotWidth(), canvas.DotHeight()};
  int top = area.row + 1, left = area.col + margin;
  int axisRow = top + canvasRows;

  // Y axis: a line with a number at each tick's row.
  for (int r = 0; r < canvasRows; ++r)
    screen.Put(top + r, left - 1, U'\u2502', colours.fg, colours.bg);
  screen.Put(axisRow, left - 1, U'\u2514', colours.fg, colours.bg);
  for (const Tick& t : yTicks) {
    int dx, dy;
    // Only dy matters here; x.min merely supplies a valid x. The x ticks below do the reverse with
    // y.min.
    if (!map.Place({design.x.min, t.value}, dx, dy)) continue;
    int r = top + dy / 4;
    int width = std::min(static_cast<int>(t.text.size()), margin - 1);
    screen.PutText(r, left - 1 - width, t.text, colours.fg, colours.bg, width);
    screen.Put(r, left - 1, U'\u2524', colours.fg, colours.bg);
  }
  // X axis: a line with a tick mark and a number under each tick, none overlapping.
  for (int c = 0; c < canvasColumns; ++c)
    screen.Put(axisRow, left + c, U'\u2500', colours.fg, colours.bg);
  int freeFrom = area.col;
  for (const Tick& t : AxisTicks(design.x, std::max(2, canvasColumns / 4))) {
    int dx, dy;
    if (!map.Place({t.value, design.y.min}, dx, dy)) continue;
    int c = left + dx / 2;
    screen.Put(axisRow, c, U'\u252C', colours.fg, colours.bg);
    int width = static_cast<int>(t.text.size());
    int start = std::clamp(c - width / 2, area.col, area.col + area.width - width);
    // A number that would touch the previous one is dropped, but its tick mark stays. freeFrom
    // includes one blank column between numbers.
    if (start < freeFrom) continue;
    screen.PutText(axisRow + 1, start, t.text, colours.fg, colours.bg);
    freeFrom = start + width + 1;
  }
  screen.PutText(axisRow + 2,
                 left + std::max(0, (canvasColumns - static_cast<int>(design.xName.size())) / 2),
                 design.xName, colours.fg, colours.bg, canvasColumns);

  // The curve, then its markers on top.
  bool havePrevious = false;
  int px = 0, py = 0;
  for (const PlotPoint& p : points) {
    int dx, dy;
    if (!map.Place(p, dx, dy)) {
      havePrevious = false;  // a point off the axes breaks the line
      continue;
    }
    if (havePrevious) canvas.Line(px, py, dx, dy);
    px = dx;
    py = dy;
    havePrevious = true;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    int dx, dy;
    if (!map.Place(points[i], dx, dy)) continue;
    // The highlighted point waits until after the loop, so a later point in the same cell cannot
    // cover it.
    if (static_cast<int>(i) == highlight) continue;
    canvas.Mark(dx, dy, U'\u2022', colours.marker);
  }
  int dx, dy;
  if (highlight >= 0 && highlight < static_cast<int>(points.size()) &&
      map.Place(points[highlight], dx, dy)) {
    canvas.Mark(dx, dy, U'\u25CF', colours.highlight);
  }
  canvas.Draw(screen, top, left, colours.curve, colours.bg);
}

}  // namespace forms
