#pragma once
// Text onto a framebuffer in a bitmap face.

#include <cstdint>
#include <string_view>

#include "graphics/font_registry.h"
#include "graphics/framebuffer.h"

namespace graphics {

// Draws `text` in `face` and `colour` with the top left corner of its
// character cells at (x, top), clipped to the frame; only the set bits of
// each glyph are drawn. Returns the pen's column after the text.
int DrawText(Framebuffer& frame, const FontFace& face, int x, int top, std::string_view text,
             std::uint8_t colour);

}  // namespace graphics
