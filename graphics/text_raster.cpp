#include "graphics/text_raster.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace graphics {
namespace {

// Columns [from, to) of a mask row, 0 <= from < to <= 64.
std::uint64_t Columns(int from, int to) {
  const std::uint64_t below = to >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1;
  return below & ~((std::uint64_t{1} << from) - 1);
}

}  // namespace

int DrawText(Framebuffer& frame, const FontFace& face, int x, int top, std::string_view text,
             std::uint8_t colour) {
  std::uint8_t* const pixels = frame.pixels.data();
  for (char c : text) {
    const Glyph& g = face.glyphs[static_cast<unsigned char>(c)];
    const int gx = x + g.left, gy = top + g.top;
    x += g.advance;
    // The glyph's part inside the frame, found once instead of per pixel.
    const int fromX = std::max(0, -gx), toX = std::min(g.width, frame.width - gx);
    const int fromY = std::max(0, -gy), toY = std::min(g.rows, frame.height - gy);
    if (fromX >= toX) continue;
    const bool masks = g.rowInk.size() == static_cast<std::size_t>(g.rows);
    const std::uint64_t visible = masks ? Columns(fromX, toX) : 0;
    for (int y = fromY; y < toY; ++y) {
      // The frame offset of the glyph row's column 0 (which may lie left of
      // the frame: only columns from fromX on are written).
      const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(gy + y) * frame.width + gx;
      if (masks) {
        // The inked columns visited bit by bit.
        for (std::uint64_t m = g.rowInk[static_cast<std::size_t>(y)] & visible; m; m &= m - 1)
          pixels[row + std::countr_zero(m)] = colour;
        continue;
      }
      const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(y) * g.width;
      for (int i = fromX; i < toX; ++i) {
        if (bits[i]) pixels[row + i] = colour;
      }
    }
  }
  return x;
}

}  // namespace graphics
