/*
 * Turns a frame into character-cell material in two independent passes, one for pixels and one for
 * texts. The pixel pass counts the colours of a whole cell first, then lets each sample inside it
 * pick from the colours it contains, using those counts as rarity. The text pass takes texts in
 * drawing order and keeps a map of which text owns each cell, so a later text can replace, push
 * aside or yield to an earlier one. The placements returned point into the caller's text vector,
 * which must outlive them and stay unmodified.
 */
#include "graphics/cell_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace graphics {

void ReduceSalient(const Framebuffer& frame, int cols, int rows, int subX, int subY,
                   std::vector<std::uint8_t>& out) {
  constexpr int kGrid = 7, kBox = 8;
  const int gw = cols * subX, gh = rows * subY;
  out.assign(static_cast<std::size_t>(gw) * gh, 0);
  for (int row = 0; row < rows; ++row) {
    // Integer bounds tile the frame, and the minimum span of one pixel covers frames with fewer
    // pixels than cells: with height 10 and 25 rows, row 3 gives 1 to 1, widened to 1 to 2. The
    // frame itself must not be empty.
    const int cy0 = row * frame.height / rows,
              cy1 = std::max(cy0 + 1, (row + 1) * frame.height / rows);
    for (int col = 0; col < cols; ++col) {
      const int cx0 = col * frame.width / cols,
                cx1 = std::max(cx0 + 1, (col + 1) * frame.width / cols);
      std::array<int, 16> cellCount{};
      for (int y = cy0; y < cy1; ++y) {
        for (int x = cx0; x < cx1; ++x) ++cellCount[frame.At(x, y) & 15];
      }
      // On a tie the lowest colour index wins, so a cell with equal light and dark grey does not
      // count as a grid cell.
      const int common = static_cast<int>(std::max_element(cellCount.begin(), cellCount.end()) -
                                          cellCount.begin());
      const bool gridCell = common == kBox;
      for (int sy = 0; sy < subY; ++sy) {
        const int y0 = cy0 + (cy1 - cy0) * sy / subY;
        const int y1 = std::max(y0 + 1, cy0 + (cy1 - cy0) * (sy + 1) / subY);
        for (int sx = 0; sx < subX; ++sx) {
          const int x0 = cx0 + (cx1 - cx0) * sx / subX;
          const int x1 = std::max(x0 + 1, cx0 + (cx1 - cx0) * (sx + 1) / subX);
          std::array<bool, 16> present{};
          for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) present[frame.At(x, y) & 15] = true;
          }
          int best = -1;
          for (int c = 0; c < 16; ++c) {
            if (!present[c] || (gridCell && c == kGrid)) continue;
            // Rarity is measured over the cell, not the sample: if the cell holds 100 pixels of
            // colour 1 and 8 of colour 4, a sample containing both becomes 4.
            if (best < 0 || cellCount[c] < cellCount[best]) best = c;
          }
          // best is still -1 when a grid cell's sample holds light grey alone; the 0 stored here
          // is then replaced by kDimGrid below.
          std::uint8_t value = static_cast<std::uint8_t>(std::max(best, 0));
          // The grid shows only where nothing but the box is under it.
          if (gridCell && present[kGrid] && (best < 0 || best == kBox)) value = kDimGrid;
          out[static_cast<std::size_t>(row * subY + sy) * gw + col * subX + sx] = value;
        }
      }
    }
  }
}

namespace {

// The non-blank characters of a text: first and one past the last.
struct Content {
  std::size_t first = 0, end = 0;
};
Content ContentOf(const FrameText& t) {
  Content c;
  const std::size_t first = t.text.find_first_not_of(' ');
  // An all-blank text keeps end at 0, which the placing loop tests to skip it.
  if (first == std::string::npos) return c;
  c.first = first;
  c.end = t.text.find_last_not_of(' ') + 1;
  return c;
}

// Left pixel of character i, and of the end of the text.
double CharLeft(const FrameText& t, std::size_t i) {
  if (i < t.charX.size()) return t.charX[i];
  return t.x + t.width;
}

}  // namespace

std::vector<CellText> PlaceCellTexts(const std::vector<FrameText>& texts, int width, int height,
                                     int cols, int rows) {
  std::vector<CellText> placed;
  std::vector<bool> dropped;
  std::vector<Content> contents;
  if (width <= 0 || height <= 0 || cols <= 0 || rows <= 0) return placed;
  // Index into placed of the text holding each cell, or -1 when free.
  std::vector<int> owner(static_cast<std::size_t>(cols) * rows, -1);
  const double cellWidth = static_cast<double>(width) / cols;

  auto cells = [&](std::size_t index, int row, auto&& visit) {
    const CellText& p = placed[index];
    const Content& c = contents[index];
    for (std::size_t i = c.first; i < c.end; ++i) {
      const int col = p.col + static_cast<int>(i);
      if (p.text->text[i] != ' ' && col >= 0 && col < cols) visit(row, col);
    }
  };
  auto own = [&](std::size_t index, bool take) {
    cells(index, placed[index].row, [&](int row, int col) {
      int& o = owner[static_cast<std::size_t>(row) * cols + col];
      if (take) {
        o = static_cast<int>(index);
      } else if (o == static_cast<int>(index)) {
        o = -1;
      }
    });
  };
  // The first other text in the cells `index` would take on `row`.
  auto clashOn = [&](std::size_t index, int row) {
    // Returns -1 for a free row, -2 for a row off the grid, otherwise the index of the text in the
    // way.
    int clash = -1;
    if (row < 0 || row >= rows) return -2;
    cells(index, row, [&](int r, int col) {
      const int o = owner[static_cast<std::size_t>(r) * cols + col];
      if (clash < 0 && o >= 0 && o != static_cast<int>(index)) clash = o;
    });
    return clash;
  };

  for (const FrameText& t : texts) {
    const Content c = ContentOf(t);
    if (c.end == 0 || t.charX.size() < t.text.size()) continue;
    const double left = CharLeft(t, c.first), right = CharLeft(t, c.end);
    const int n = static_cast<int>(c.end - c.first);
    // A right-aligned field (a value label left of the box) keeps the cell of
    // its right end, any other text the cell of its left end.
    const bool rightAligned = c.first > 0 && c.end == t.text.size();
    // With 8-pixel cells, a field of two digits ending at pixel 80 has its last digit in cell 79 /
    // 8 = 9, so it starts at 8.
    int start = rightAligned ? static_cast<int>(std::floor((right - 1) / cellWidth)) - n + 1
                             : static_cast<int>(std::floor(left / cellWidth));
    start = std::clamp(start, 0, std::max(0, cols - n));
    const int row = std::clamp((t.y + t.height / 2) * rows / height, 0, rows - 1);
    const std::size_t index = placed.size();
    // The column is that of character 0, so leading blanks can make it negative; cells() skips
    // columns off the grid.
    placed.push_back({&t, row, start - static_cast<int>(c.first)});
    contents.push_back(c);
    dropped.push_back(false);

    // Drawn again at the same place: the old one goes.
    for (std::size_t k = 0; k < index; ++k) {
      if (!dropped[k] && placed[k].text->x == t.x && placed[k].text->y == t.y) {
        own(k, false);
        dropped[k] = true;
      }
    }
    int clash = clashOn(index, row);
    if (clash >= 0) {
      // One of the two moves a row away, where that row is free.
      CellText& other = placed[static_cast<std::size_t>(clash)];
      const int away = t.y > other.text->y ? -1 : 1;  // where the earlier one may go
      // Cells are released using the current row, so this must come before the row changes.
      own(static_cast<std::size_t>(clash), false);
      if (clashOn(static_cast<std::size_t>(clash), other.row + away) == -1) {
        other.row += away;
      } else if (clashOn(index, row - away) == -1) {
        placed[index].row -= away;
      }
      own(static_cast<std::size_t>(clash), true);
      // Checked again because neither may have moved, or a third text may still be in the way.
      clash = clashOn(index, placed[index].row);
    }
    if (clash != -1) {
      dropped[index] = true;  // no room: left out rather than overlapping
      continue;
    }
    own(index, true);
  }
  std::vector<CellText> result;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!dropped[i]) result.push_back(placed[i]);
  }
  return result;
}

}  // namespace graphics
