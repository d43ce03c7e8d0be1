#pragma once
// Pixel-level drawing on a framebuffer. Every write is clipped to the frame,
// so callers may pass coordinates far outside it.

#include <cstdint>

#include "graphics/framebuffer.h"

namespace graphics {

// Sets one pixel; nothing happens outside the frame.
inline void PutPixel(Framebuffer& frame, int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) return;
  frame.pixels[static_cast<size_t>(y) * frame.width + x] = colour;
}

// A line as DrawLine sets its pixels: the rounded ends of what is left of it
// once clipped to the frame widened by one pixel (so that the ends of a
// clipped line lie just outside the frame and the visible part keeps the
// slope of the whole line), and the pixels the clip skipped at its start,
// which shift the dash pattern.
struct PixelLine {
  long long ax, ay, bx, by;
  long long skipped;
  bool operator==(const PixelLine&) const = default;
};

// The pixels of the line from (x0, y0) to (x1, y1) in a frame of `width` x
// `height`; false when none of it is left. The coordinates must be finite.
bool ClipToFrame(double x0, double y0, double x1, double y1, int width, int height,
                 PixelLine& line);

// Draws the line between two points given in (unrounded) pixel coordinates
// with the integer (Bresenham) rasterisation of their rounded ends. Pixel i
// of the line, counted from the start, is set when bit 15 - (i mod 16) of
// `mask` is set; clipping keeps that count, so a dash pattern does not shift
// where a line leaves the frame. `phase` shifts the pattern: pixel i uses
// bit 15 - ((i + phase) mod 16). Non-finite coordinates draw nothing.
void DrawLine(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint16_t mask,
              std::uint8_t colour, int phase = 0);
// The same, from the line's pixels as ClipToFrame gave them.
void DrawPixelLine(Framebuffer& frame, const PixelLine& line, std::uint16_t mask,
                   std::uint8_t colour, int phase);

// Pixels from the first to the last pixel of a line, along its longer axis:
// where the pattern of a line that goes on from it starts.
long long LinePixels(double x0, double y0, double x1, double y1);

// Rounded pixel corners of a rectangle given by two corners in any order,
// limited to just outside a frame of `width` x `height`.
struct PixelRect {
  int left, top, right, bottom;
  bool operator==(const PixelRect&) const = default;
};
// Finite corners only.
PixelRect RectPixels(double x0, double y0, double x1, double y1, int width, int height);

// Fills the pixels from (x0, y0) to (x1, y1), both corners included, in any
// order of the corners.
void FillRect(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint8_t colour);
void FillPixelRect(Framebuffer& frame, const PixelRect& rect, std::uint8_t colour);

// The four edges of the same rectangle, each drawn with `mask` from its start.
void OutlineRect(Framebuffer& frame, double x0, double y0, double x1, double y1, std::uint16_t mask,
                 std::uint8_t colour);
void OutlinePixelRect(Framebuffer& frame, const PixelRect& rect, std::uint16_t mask,
                      std::uint8_t colour);

}  // namespace graphics
