/*
 * Turns lines and rectangles given in unrounded coordinates into pixels of a frame's byte array.
 * The work has two stages: ClipToFrame and RectPixels reduce the doubles to whole-number ends in
 * or just outside the frame, then DrawPixelLine, FillPixelRect and OutlinePixelRect write pixels
 * from those. Both stages must be given the same frame size. A dash pattern is a position from 0
 * to 15 in a 16-bit mask, so pixels clipped from a line's start are counted.
 */
#include "graphics/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace graphics {
namespace {

// Pixel centres lie on whole numbers; halves round up, as the classic
// libraries do.
long long RoundPixel(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

// Liang-Barsky test of one boundary: narrows [t0, t1] or rejects.
bool ClipBoundary(double p, double q, double& t0, double& t1) {
  // A line parallel to the boundary never crosses it, so it stays or goes as a whole; this also
  // avoids dividing by zero below.
  if (p == 0) return q >= 0;
  double r = q / p;
  // Negative p means the line enters here and can only raise t0; otherwise it leaves and can only
  // lower t1. Once they would cross, nothing remains.
  if (p < 0) {
    if (r > t1) return false;
    t0 = std::max(t0, r);
  } else {
    if (r < t0) return false;
    t1 = std::min(t1, r);
  }
  return true;
}

}  // namespace

bool ClipToFrame(double x0, double y0, double x1, double y1, int width, int height,
                 PixelLine& line) {
  const double minX = -1, minY = -1, maxX = width, maxY = height;
  auto inside = [&](double x, double y) {
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
  };
  if (inside(x0, y0) && inside(x1, y1)) {
    // Nothing to clip (as a curve's short pieces are): the rounded ends.
    line = {RoundPixel(x0), RoundPixel(y0), RoundPixel(x1), RoundPixel(y1), 0};
    return true;
  }
  const double dx = x1 - x0, dy = y1 - y0;
  double t0 = 0, t1 = 1;
  if (!ClipBoundary(-dx, x0 - minX, t0, t1) || !ClipBoundary(dx, maxX - x0, t0, t1) ||
      !ClipBoundary(-dy, y0 - minY, t0, t1) || !ClipBoundary(dy, maxY - y0, t0, t1)) {
    return false;
  }
  line.skipped = 0;
  double cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
  // With width 100, a level line from x = -11 to 9 has dx = 20 and enters at t0 = 0.5, so it
  // starts at -1 with 10 pixels skipped. The larger axis counts, because the drawing loop moves
  // one pixel along it per step.
  if (t0 > 0) {
    cx0 = x0 + t0 * dx;
    cy0 = y0 + t0 * dy;
    line.skipped = std::llround(std::max(std::fabs(t0 * dx), std::fabs(t0 * dy)));
  }
  if (t1 < 1) {
    cx1 = x0 + t1 * dx;
    cy1 = y0 + t1 * dy;
  }
  line.ax = RoundPixel(cx0);
  line.ay = RoundPixel(cy0);
  line.bx = RoundPixel(cx1);
  line.by = RoundPixel(cy1);
  return true;
}

long long LinePixels(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return 0;
  // Kept in doubles until the remainder is taken, because far-off ends need not fit a long long.
  // From 0 to 37 gives 37 mod 16 = 5, the phase of pixel 37, which the next line shares as its
  // first.
  const double dx = std::fabs(std::floor(x1 + 0.5) - std::floor(x0 + 0.5));
  const double dy = std::fabs(std::floor(y1 + 0.5) - std::floor(y0 + 0.5));
  return static_cast<long long>(std::fmod(std::max(dx, dy), 16.0));
}

void DrawLine(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint16_t mask,
              std::uint8_t colour, int startPhase) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  if (frame.width <= 0 || frame.height <= 0) return;
  PixelLine line;
  if (!ClipToFrame(x0, y0, x1, y1, frame.width, frame.height, line)) return;
  DrawPixelLine(frame, line, mask, colour, startPhase);
}

void DrawPixelLine(Framebuffer& frame, const PixelLine& line, std::uint16_t mask,
                   std::uint8_t colour, int startPhase) {
  const long long skipped = line.skipped + (startPhase & 15);
  // The casts lose nothing, because clipped ends lie between -1 and the frame's width or height.
  int ax = static_cast<int>(line.ax), ay = static_cast<int>(line.ay);
  const int bx = static_cast<int>(line.bx), by = static_cast<int>(line.by);
  if (ay == by || ax == bx) {
    // Axis-parallel (grid lines, rectangle edges): no error term, and only
    // the visible pixels are visited.
    const bool horizontal = ay == by;
    const int from = horizontal ? ax : ay, to = horizontal ? bx : by;
    const int other = horizontal ? ay : ax;
    const int limit = horizontal ? frame.width : frame.height;
    if (other < 0 || other >= (horizontal ? frame.height : frame.width)) return;
    const int step = from <= to ? 1 : -1;
    const int first = step > 0 ? std::max(from, 0) : std::min(from, limit - 1);
    const int last = step > 0 ? std::min(to, limit - 1) : std::max(to, 0);
    // After limiting to the frame, first and last run against the step when no pixel is visible,
    // as for a line from -1 to -1.
    if ((last - first) * step < 0) return;
    std::uint8_t* base = horizontal ? frame.pixels.data() + static_cast<size_t>(other) * frame.width
                                    : frame.pixels.data() + other;
    const ptrdiff_t stride = horizontal ? 1 : frame.width;
    if (mask == 0xFFFF && horizontal) {
      std::fill(base + std::min(first, last), base + std::max(first, last) + 1, colour);
      return;
    }
    // Pixels cut off before `first` still advance the pattern: 10 skipped and a start at -1 give
    // phase 11 at pixel 0.
    unsigned phase = static_cast<unsigned>((skipped + (first - from) * step) & 15);
    for (int v = first;; v += step) {
      if (mask & (0x8000u >> phase)) base[v * stride] = colour;
      if (v == last) break;
      phase = (phase + 1) & 15;
    }
    return;
  }
  // ddy is kept negative, so err balances the two axes. From (0, 0) to (4, 2) err starts at 2, and
  // the loop visits (0, 0), (1, 1), (2, 1), (3, 2) and (4, 2).
  const int ddx = std::abs(bx - ax), ddy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int err = ddx + ddy;
  unsigned phase = static_cast<unsigned>(skipped & 15);
  for (;;) {
    if (mask & (0x8000u >> phase)) PutPixel(frame, ax, ay, colour);
    if (ax == bx && ay == by) break;
    // Taken once, so both tests see the error from before either move; when both pass, the step is
    // diagonal.
    const int e2 = 2 * err;
    if (e2 >= ddy) {
      err += ddy;
      ax += sx;
    }
    if (e2 <= ddx) {
      err += ddx;
      ay += sy;
    }
    phase = (phase + 1) & 15;
  }
}

namespace {

// Rounded and limited to just outside the frame: enough for axis-parallel
// shapes, whose visible part does not depend on how far they reach out.
int LimitedPixel(double v, int size) {
  // NaN would pass through std::clamp, and casting it to an integer is undefined, so it becomes a
  // position outside the frame.
  if (std::isnan(v)) return -2;
  return static_cast<int>(RoundPixel(std::clamp(v, -2.0, static_cast<double>(size) + 1)));
}

}  // namespace

PixelRect RectPixels(double x0, double y0, double x1, double y1, int width, int height) {
  return {LimitedPixel(std::min(x0, x1), width), LimitedPixel(std::min(y0, y1), height),
          LimitedPixel(std::max(x0, x1), width), LimitedPixel(std::max(y0, y1), height)};
}

void FillRect(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint8_t colour) {
  // Without this test an infinite corner would be limited to the frame's edge and the fill would
  // reach it.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  FillPixelRect(frame, RectPixels(x0, y0, x1, y1, frame.width, frame.height), colour);
}

void FillPixelRect(Framebuffer& frame, const PixelRect& rect, std::uint8_t colour) {
  const int left = std::max(rect.left, 0), top = std::max(rect.top, 0);
  const int right = std::min(rect.right, frame.width - 1);
  const int bottom = std::min(rect.bottom, frame.height - 1);
  if (left > right || top > bottom) return;
  for (int y = top; y <= bottom; ++y) {
    std::uint8_t* row = frame.pixels.data() + static_cast<size_t>(y) * frame.width;
    std::fill(row + left, row + right + 1, colour);
  }
}

void OutlineRect(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint16_t mask,
                 std::uint8_t colour) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  OutlinePixelRect(frame, RectPixels(x0, y0, x1, y1, frame.width, frame.height), mask, colour);
}

void OutlinePixelRect(Framebuffer& frame, const PixelRect& rect, std::uint16_t mask,
                      std::uint8_t colour) {
  const auto [left, top, right, bottom] = rect;
  if (mask == 0xFFFF && left >= 0 && top >= 0 && right < frame.width && bottom < frame.height) {
    // Solid and inside, as the curve markers are (a plot draws hundreds):
    // the same pixels as the four lines, without clipping them.
    const size_t w = static_cast<size_t>(frame.width);
    std::uint8_t* first = frame.pixels.data() + static_cast<size_t>(top) * w;
    std::uint8_t* last = frame.pixels.data() + static_cast<size_t>(bottom) * w;
    std::fill(first + left, first + right + 1, colour);
    std::fill(last + left, last + right + 1, colour);
    // Relies on top <= bottom and left <= right, the order RectPixels gives. The corners are
    // written twice with the same colour.
    for (std::uint8_t* row = first; row <= last; row += w) {
      row[left] = colour;
      row[right] = colour;
    }
    return;
  }
  // Horizontal edges run left to right and vertical ones top to bottom, each from phase 0, so
  // opposite edges show the same dashes.
  DrawLine(frame, left, top, right, top, mask, colour);
  DrawLine(frame, right, top, right, bottom, mask, colour);
  DrawLine(frame, left, bottom, right, bottom, mask, colour);
  DrawLine(frame, left, top, left, bottom, mask, colour);
}

}  // namespace graphics
