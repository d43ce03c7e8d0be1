#pragma once
// The character-cell picture of a frame, for terminals without a pixel
// protocol: the frame reduced to a few samples per cell, and the frame's
// texts placed on the cells as characters.

#include <cstdint>
#include <vector>

#include "graphics/device.h"
#include "graphics/framebuffer.h"

namespace graphics {

// Sample value of a thin light grey line on dark grey (a dashed grid over
// the data box), shown dimmer than the palette's light grey.
inline constexpr std::uint8_t kDimGrid = 16;
inline constexpr Rgb kDimGridRgb = {112, 112, 112};

// Reduces the frame to (cols * subX) x (rows * subY) samples, row by row. A
// colour that is rare in the surrounding cell wins over a common one, so
// that a line one pixel wide still fills its sample instead of averaging
// away into the fill; but light grey on a cell mostly dark grey (the grid)
// gives way to any other rare colour (a curve) and is shown as kDimGrid, so
// that at 80 x 25 the grid does not drown the curves.
void ReduceSalient(const Framebuffer& frame, int cols, int rows, int subX, int subY,
                   std::vector<std::uint8_t>& out);

// A text on the cells: `chars` from cell (row, col) on, blanks included
// (blanks let the picture show through).
struct CellText {
  const FrameText* text = nullptr;
  int row = 0, col = 0;
};

// Places the texts on a grid of `cols` x `rows` cells over a frame of
// `width` x `height` pixels. Each text goes on the cell row of its middle.
// Its characters stay together in consecutive cells, however wide a cell
// is: a right-aligned field (leading blanks only) keeps the cell of its
// right end and any other text the cell of its left end, so that labels stay
// next to the lines they name at any window size.
// Texts a few pixels apart that fall on one row move a row apart where that
// row is free; a text that would still overlap another is left out, and a
// text drawn again at the same place replaces the old one. No two texts
// returned share a cell with characters that are not blanks.
std::vector<CellText> PlaceCellTexts(const std::vector<FrameText>& texts, int width, int height,
                                     int cols, int rows);

}  // namespace graphics
