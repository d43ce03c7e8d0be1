#include "graphics/text_raster.h"

#include <algorithm>
#include <cstddef>

namespace graphics {

int DrawText(Framebuffer& frame, const FontFace& face, int x, int top, std::string_view text,
             std::uint8_t colour) {
  for (char c : text) {
    const Glyph& g = face.glyphs[static_cast<unsigned char>(c)];
    const int gx = x + g.left, gy = top + g.top;
    // The glyph's part inside the frame, found once instead of per pixel.
    const int fromX = std::max(0, -gx), toX = std::min(g.width, frame.width - gx);
    const int fromY = std::max(0, -gy), toY = std::min(g.rows, frame.height - gy);
    for (int y = fromY; y < toY; ++y) {
      const std::uint8_t* bits = g.bits.data() + static_cast<std::size_t>(y) * g.width + fromX;
      std::uint8_t* row =
          frame.pixels.data() + static_cast<std::size_t>(gy + y) * frame.width + gx + fromX;
      for (int i = 0; i < toX - fromX; ++i) {
        if (bits[i]) row[i] = colour;
      }
    }
    x += g.advance;
  }
  return x;
}

}  // namespace graphics
