#include "graphics/text_raster.h"

#include <gtest/gtest.h>

#include <string>

namespace graphics {
namespace {

// Text as the glyphs define it: every set bit inside the frame, one by one.
Framebuffer Reference(const FontFace& face, int w, int h, int x, int top, std::string_view text) {
  Framebuffer f(w, h);
  for (char c : text) {
    const Glyph& g = face.glyphs[static_cast<unsigned char>(c)];
    for (int y = 0; y < g.rows; ++y) {
      for (int i = 0; i < g.width; ++i) {
        const int px = x + g.left + i, py = top + g.top + y;
        if (g.bits[static_cast<size_t>(y) * g.width + i] && px >= 0 && py >= 0 && px < w && py < h)
          f.pixels[static_cast<size_t>(py) * w + px] = 9;
      }
    }
    x += g.advance;
  }
  return f;
}

// Texts inside, across every edge of the frame and wholly outside, in faces
// with row masks and in the same faces without them.
TEST(DrawTextTest, SetsExactlyTheGlyphBitsInsideTheFrame) {
  FontRegistry fonts;
  ASSERT_GT(fonts.Register(std::string(KV_SOURCE_DIR) + "/examples/*.fon"), 0);
  struct Place {
    int x, top;
  };
  const Place places[] = {{3, 2}, {-7, 4}, {30, -5}, {50, 10}, {-3, 15}, {100, 2}, {5, -40}};
  for (const auto& owned : fonts.Faces()) {
    for (const bool masks : {true, false}) {
      FontFace face = *owned;
      if (!masks)
        for (Glyph& g : face.glyphs) g.rowInk.clear();
      for (const Place& p : places) {
        Framebuffer f(60, 20);
        const int end = DrawText(f, face, p.x, p.top, "Wg|0.5", 9);
        EXPECT_EQ(f.pixels, Reference(face, 60, 20, p.x, p.top, "Wg|0.5").pixels)
            << face.height << " px face, masks " << masks << ", at " << p.x << "," << p.top;
        EXPECT_EQ(end, p.x + face.TextWidth("Wg|0.5"));
      }
    }
  }
}

}  // namespace
}  // namespace graphics
