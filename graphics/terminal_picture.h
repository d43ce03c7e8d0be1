#pragma once
// A frame as the bytes that draw it in the terminal, through chafa: a pixel
// protocol where the terminal offers one (kitty, iTerm2, sixel), else block
// characters with the texts written as characters over them.

#include <chafa.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/framebuffer.h"

namespace graphics {

// How this terminal shows pictures.
struct TerminalPictures {
  ChafaTermInfo* termInfo = nullptr;  // owned: chafa_term_info_unref
  ChafaPixelMode pixelMode = CHAFA_PIXEL_MODE_SYMBOLS;
  bool trueColour = false;
  bool noColour = false;  // NO_COLOR set: the picture in the terminal's own two colours
};

// Finds it from the environment (TERM, COLORTERM, NO_COLOR and the like).
void DetectTerminalPictures(TerminalPictures& terminal);

// The bytes that draw `frame` over a screen of `cols` x `rows` cells, the
// cursor hidden and left at the top left. `rgba` is scratch space kept from
// frame to frame.
std::string DrawTerminalPicture(const TerminalPictures& terminal, const Framebuffer& frame,
                                const std::vector<FrameText>& texts, int cols, int rows,
                                std::vector<std::uint8_t>& rgba);

}  // namespace graphics
