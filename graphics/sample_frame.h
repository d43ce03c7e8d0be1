#pragma once
// A frame that uses every drawing operation the way a chart does: filled
// window, data box, dashed grid with labels, a curve with markers, titles.
// The demo program, the golden-image tests and the benchmark draw it.

#include "graphics/graphics.h"

namespace graphics {

// Draws the sample frame on `g` (in graphics mode, Helv fonts registered).
// `curves` curves of 200 points each, the first with the grid over it.
void DrawSampleFrame(Graphics& g, int curves = 1);

}  // namespace graphics
