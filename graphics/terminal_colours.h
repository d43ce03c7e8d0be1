#pragma once
// The 16 palette colours as the terminal's text colours: true colour where
// the terminal says it has it, else the nearest of the xterm 256 colours.

#include <string>

#include "graphics/framebuffer.h"

namespace graphics {

// The colour of the xterm 256-colour table (cube and grey ramp, which do not
// depend on the terminal's theme) nearest to `c`, as chafa picks them.
int Nearest256(const Rgb& c);

// The SGR sequence that sets the foreground (or background) to palette
// colour `index`.
std::string ColourSgr(bool trueColour, bool foreground, int index);

}  // namespace graphics
