#include "graphics/cell_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/raster.h"

namespace graphics {
namespace {

// The layout of a plot frame of 640 x 480 as the plotter draws it: the data
// box from (104, 80) to (536, 399), eleven grid lines each way, value labels
// left of the box ("   0.50", right-aligned) and under it ("  10.  ", from 8
// pixels left of the line), in a face 10 pixels high and 5 wide, and the
// time label right of the box.
constexpr int kWidth = 640, kHeight = 480;
constexpr int kBoxLeft = 104, kBoxRight = 536, kBoxTop = 80, kBoxBottom = 399;

FrameText Text(int x, int y, const std::string& text) {
  FrameText t;
  t.x = x;
  t.y = y;
  t.height = 10;
  t.text = text;
  for (std::size_t i = 0; i < text.size(); ++i) t.charX.push_back(x + 5 * static_cast<int>(i));
  t.width = 5 * static_cast<int>(text.size());
  t.colour = 1;
  return t;
}

int GridX(int i) { return kBoxLeft + (kBoxRight - kBoxLeft) * i / 10; }
int GridY(int i) { return kBoxBottom - (kBoxBottom - kBoxTop) * i / 10; }

struct Labels {
  std::vector<FrameText> texts;
  std::size_t yLabels = 0, xLabels = 0;  // where each kind starts
};
Labels PlotLabels() {
  Labels l;
  l.yLabels = l.texts.size();
  for (int i = 0; i <= 10; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "%7.2f", i * 0.1);
    l.texts.push_back(Text(kBoxLeft - 41, GridY(i) - 6, label));
  }
  l.xLabels = l.texts.size();
  for (int i = 0; i <= 10; ++i) {
    char label[16];
    std::snprintf(label, sizeof label, "%4d.  ", i * 10);  // 5-character field
    l.texts.push_back(Text(GridX(i) - 8, kBoxBottom + 4, label));
  }
  l.texts.push_back(Text(543, 229, "Time: 1095."));
  l.texts.push_back(Text(543, 229, "Time:   30."));  // drawn again, over it
  return l;
}

int FirstCol(const CellText& p) {
  return p.col + static_cast<int>(p.text->text.find_first_not_of(' '));
}
int LastCol(const CellText& p) {
  return p.col + static_cast<int>(p.text->text.find_last_not_of(' '));
}

// At every window size each label stays beside the line it names (the
// value labels end at the box's left edge, the labels under the box start
// at their grid line), no two texts share a cell, a text drawn again
// replaces the old one, and what cannot be placed is left out.
TEST(PlaceCellTextsTest, LabelsStayNextToTheirLinesAtEveryWindowSize) {
  const Labels labels = PlotLabels();
  const struct { int cols, rows; } sizes[] = {{40, 12}, {80, 25}, {132, 43}, {200, 60}, {300, 80}};
  for (const auto& size : sizes) {
    const double cw = static_cast<double>(kWidth) / size.cols;
    const double rh = static_cast<double>(kHeight) / size.rows;
    const std::vector<CellText> placed =
        PlaceCellTexts(labels.texts, kWidth, kHeight, size.cols, size.rows);
    std::vector<int> owner(static_cast<std::size_t>(size.cols) * size.rows, -1);
    int yShown = 0, times = 0;
    for (std::size_t k = 0; k < placed.size(); ++k) {
      const CellText& p = placed[k];
      const std::size_t index = static_cast<std::size_t>(p.text - labels.texts.data());
      for (std::size_t i = 0; i < p.text->text.size(); ++i) {
        const int col = p.col + static_cast<int>(i);
        if (p.text->text[i] == ' ' || col < 0 || col >= size.cols) continue;
        int& o = owner[static_cast<std::size_t>(p.row) * size.cols + col];
        EXPECT_EQ(o, -1) << size.cols << "x" << size.rows << ": " << p.text->text;
        o = static_cast<int>(k);
      }
      const double lineRow = (p.text->y + 5) / rh;
      EXPECT_LE(std::abs(p.row + 0.5 - lineRow), 1.6) << size.cols << ": " << p.text->text;
      if (index < labels.xLabels) {
        ++yShown;
        const double end = (LastCol(p) + 1) * cw;  // right edge of the last character
        EXPECT_LE(end, kBoxLeft + cw) << size.cols << ": " << p.text->text;
        EXPECT_GE(end, kBoxLeft - 7 - cw) << size.cols << ": " << p.text->text;
      } else if (index < labels.texts.size() - 2) {
        // Its number starts within the cell where it starts in pixels,
        // a few pixels from its line.
        const int line = GridX(static_cast<int>(index - labels.xLabels));
        const double pixelStart = p.text->charX[p.text->text.find_first_not_of(' ')];
        const double start = FirstCol(p) * cw;
        EXPECT_LE(start, pixelStart) << size.cols << ": " << p.text->text;
        EXPECT_GT(start, pixelStart - cw) << size.cols << ": " << p.text->text;
        EXPECT_LE(std::abs(pixelStart - line), 8);
      } else {
        ++times;
        EXPECT_EQ(p.text->text, "Time:   30.");
      }
    }
    EXPECT_EQ(times, 1) << size.cols;
    if (size.rows >= 25) {
      EXPECT_EQ(yShown, 11) << size.cols;
    }
    EXPECT_GE(yShown, 5) << size.cols;
  }
}

// The dashed grid over the data box comes out dim and gives way to a curve
// crossing it; the light grey margin stays light grey, the box dark grey.
TEST(ReduceSalientTest, GridIsDimAndGivesWayToTheCurve) {
  Framebuffer frame(kWidth, kHeight);
  FillRect(frame, 0, 0, kWidth - 1, kHeight - 1, 7);
  FillRect(frame, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, 8);
  DrawLine(frame, 200, kBoxTop, 200, kBoxBottom, 0xF0F0, 7);
  DrawLine(frame, kBoxLeft, 240, kBoxRight, 240, 0xFFFF, 1);
  constexpr int kCols = 80, kRows = 25, kSub = 2;
  std::vector<std::uint8_t> samples;
  ReduceSalient(frame, kCols, kRows, kSub, kSub, samples);
  const int gw = kCols * kSub;
  auto sampleAt = [&](int x, int y) {
    const int col = x * kCols / kWidth, row = y * kRows / kHeight;
    const int cx0 = col * kWidth / kCols, cy0 = row * kHeight / kRows;
    const int sx = (x - cx0) * kSub / (kWidth / kCols);
    const int sy = std::min(kSub - 1, (y - cy0) * kSub * kRows / kHeight);
    return samples[static_cast<std::size_t>(row * kSub + sy) * gw + col * kSub + sx];
  };
  int dim = 0;
  for (int y = kBoxTop + 20; y < kBoxBottom - 20; y += 3) {
    if (std::abs(y - 240) < 20) continue;
    const std::uint8_t v = sampleAt(200, y);
    EXPECT_NE(v, 7) << y;
    dim += v == kDimGrid;
  }
  EXPECT_GT(dim, 10);
  EXPECT_EQ(sampleAt(200, 240), 1);  // the curve wins where it crosses
  EXPECT_EQ(sampleAt(300, 240), 1);
  EXPECT_EQ(sampleAt(20, 20), 7);
  EXPECT_EQ(sampleAt(400, 300), 8);
}

}  // namespace
}  // namespace graphics
