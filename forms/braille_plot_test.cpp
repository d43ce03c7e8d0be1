/*
 * Checks the plot code from single dots up to a whole plot on a screen. The canvas tests compare
 * exact cell characters or a dot picture, the axis tests compare ends and tick texts, and the plot
 * tests search a ScreenBuffer for the characters drawn. Positions in the full plot are measured
 * from the corner of the axes, so they do not depend on the width of the number margin.
 */
#include "forms/braille_plot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace forms {
namespace {

// The canvas as rows of '#' and '.', one character a dot.
std::string DotPicture(const BrailleCanvas& canvas) {
  // Reads through Dot, so markers do not appear in the picture.
  std::string out;
  for (int y = 0; y < canvas.DotHeight(); ++y) {
    for (int x = 0; x < canvas.DotWidth(); ++x) out += canvas.Dot(x, y) ? '#' : '.';
    out += '\n';
  }
  return out;
}

TEST(BrailleCanvasTest, EachDotHasItsOwnBitOfTheCell) {
  // Dots 1..8 of the braille block, in the order of their bits.
  const int dots[8][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {0, 3}, {1, 3}};
  // A new canvas each round means the cell holds just bit i. The bottom dots come last in the
  // table because they have the two highest bits, 0x40 and 0x80.
  for (int i = 0; i < 8; ++i) {
    BrailleCanvas canvas(1, 1);
    canvas.SetDot(dots[i][0], dots[i][1]);
    EXPECT_EQ(canvas.CellChar(0, 0), U'\u2800' + (1u << i)) << "dot " << i + 1;
  }
  BrailleCanvas full(1, 1);
  for (auto& d : dots) full.SetDot(d[0], d[1]);
  EXPECT_EQ(full.CellChar(0, 0), U'\u28FF');
}

TEST(BrailleCanvasTest, LinesSetTheDotsBetweenTheirEnds) {
  BrailleCanvas canvas(3, 1);  // 6 x 4 dots
  // The longer x direction gets one dot per column, so the four rows share six dots as 1, 2, 2, 1.
  canvas.Line(0, 0, 5, 3);
  EXPECT_EQ(DotPicture(canvas),
            "#.....\n"
            ".##...\n"
            "...##.\n"
            ".....#\n");
  BrailleCanvas vertical(1, 2);
  // Runs from bottom to top, which covers the negative y step. The right column is 0x08 + 0x10 +
  // 0x20 + 0x80 = 0xB8.
  vertical.Line(1, 7, 1, 0);
  EXPECT_EQ(vertical.CellChar(0, 0), U'\u28B8');  // the right column of both cells
  EXPECT_EQ(vertical.CellChar(0, 1), U'\u28B8');
}

TEST(BrailleCanvasTest, DotsAndMarksOutsideTheCanvasAreIgnored) {
  BrailleCanvas canvas(2, 1);
  // Both ends are outside, yet the part that crosses the canvas is still set: the diagonal of its
  // 4 x 4 dots.
  canvas.Line(-10, -10, 20, 20);
  canvas.Mark(-1, 0, U'x', Colour::kRed);
  // Two columns make dots 0..3, so x = 4 is the first one outside.
  canvas.Mark(4, 0, U'x', Colour::kRed);
  canvas.SetDot(4, 0);
  canvas.SetDot(0, 4);
  ScreenBuffer screen;
  canvas.Draw(screen, 24, 79, Colour::kBlack, Colour::kWhite);  // clipped by the screen
  EXPECT_EQ(screen.At(24, 79).ch, canvas.CellChar(0, 0));
  // A cell outside the canvas reads as a plain space, unlike an empty cell inside, which is
  // U+2800.
  EXPECT_EQ(canvas.CellChar(2, 0), U' ');
}

// The linear ends follow from a quarter of the range: 0.7..1.2 gives 0.125, so the step is 0.2 and
// the ends are 0.6 and 1.2. Log ends go out to whole decades, and the single value 100 still gets
// one decade of width.
TEST(AxisTest, FitAxisGivesRoundEnds) {
  struct Case {
    std::vector<double> values;
    AxisScale scale;
    double min, max;
  } cases[] = {
      {{0.7, 1.9, 3.2}, AxisScale::kLinear, 0, 4},
      {{0.7, 1.2}, AxisScale::kLinear, 0.6, 1.2},
      {{-3, -2, -1}, AxisScale::kLinear, -3, -1},
      {{5, 5}, AxisScale::kLinear, 4.5, 5.5},
      {{}, AxisScale::kLinear, 0, 1},
      {{12, 350, 9000}, AxisScale::kLog10, 10, 10000},
      {{0, -4, 0.02, 0.5}, AxisScale::kLog10, 0.01, 1},  // only positive values count
      {{100}, AxisScale::kLog10, 100, 1000},
      {{0, -1}, AxisScale::kLog10, 1, 10},
  };
  for (const Case& c : cases) {
    Axis a = FitAxis(c.values, c.scale);
    EXPECT_NEAR(a.min, c.min, 1e-12) << c.values.size() << " values";
    EXPECT_NEAR(a.max, c.max, 1e-12) << c.values.size() << " values";
  }
}

std::vector<std::string> TickTexts(const Axis& axis, int maxTicks) {
  std::vector<std::string> texts;
  for (const Tick& t : AxisTicks(axis, maxTicks)) texts.push_back(t.text);
  return texts;
}

TEST(AxisTest, LogAxisNumbersEachDecade) {
  using V = std::vector<std::string>;
  EXPECT_EQ(TickTexts({0.01, 100, AxisScale::kLog10}, 10), (V{"0.01", "0.1", "1", "10", "100"}));
  // Twelve decades do not fit in five ticks, so every third is numbered. The texts switch to
  // exponent form below 0.0001 and above 10000.
  EXPECT_EQ(TickTexts({1e-6, 1e6, AxisScale::kLog10}, 5),
            (V{"1E-06", "0.001", "1", "1000", "1E+06"}));
  EXPECT_EQ(TickTexts({1, 10, AxisScale::kLog10}, 5), (V{"1", "10"}));
  // A log axis cannot start at 0, so it has no ticks.
  EXPECT_TRUE(AxisTicks({0, 10, AxisScale::kLog10}, 5).empty());
}

TEST(AxisTest, LinearAxisNumbersRoundSteps) {
  using V = std::vector<std::string>;
  // The ends are not multiples of the step 1, so they get no number.
  EXPECT_EQ(TickTexts({0.5, 3.5, AxisScale::kLinear}, 4), (V{"1", "2", "3"}));
  EXPECT_EQ(TickTexts({-1, 1, AxisScale::kLinear}, 5), (V{"-1", "-0.5", "0", "0.5", "1"}));
  EXPECT_TRUE(AxisTicks({2, 2, AxisScale::kLinear}, 5).empty());
}

// Finds the row and column of `ch` inside `area`, or (-1, -1).
std::pair<int, int> Find(const ScreenBuffer& s, const Rect& area, char32_t ch) {
  // Returns the first match in reading order, so it suits characters that occur once, such as the
  // highlight and the axis corner.
  for (int r = area.row; r < area.row + area.height; ++r)
    for (int c = area.col; c < area.col + area.width; ++c)
      if (s.At(r, c).ch == ch) return {r, c};
  return {-1, -1};
}

TEST(CurvePlotTest, MarksEveryPlottablePointAndHighlightsOne) {
  ScreenBuffer screen;
  Rect area{2, 4, 14, 34};
  PlotDesign design{
      "Void ratio", "stress", {1, 1000, AxisScale::kLog10}, {0, 4, AxisScale::kLinear}};
  // Four points fall in separate cells, which the marker count below depends on, since markers
  // sharing a cell would count once. The fifth has x = 0.
  std::vector<PlotPoint> points{{1, 4}, {10, 3}, {100, 2}, {1000, 1}, {0, 2.5}};
  PlotColours colours;
  DrawCurvePlot(screen, area, design, points, 1, colours);

  EXPECT_NE(screen.RowText(2).find("Void ratio"), std::string::npos);
  int markers = 0;
  for (int r = area.row; r < area.row + area.height; ++r)
    for (int c = area.col; c < area.col + area.width; ++c)
      if (screen.At(r, c).ch == U'\u2022') ++markers;
  EXPECT_EQ(markers, 3);  // the zero stress cannot sit on the log axis
  auto [hr, hc] = Find(screen, area, U'\u25CF');
  // Stops the test when nothing was found, before -1 is used as a screen position.
  ASSERT_GE(hr, 0);
  EXPECT_EQ(screen.At(hr, hc).fg, colours.highlight);
  // The highlighted point (10, 3) lies a third of the way along, a quarter down.
  auto [lr, lc] = Find(screen, area, U'\u2514');  // the corner of the axes
  ASSERT_GE(lr, 0);
  // Includes the spare column right of the canvas, so it is 32 here where the canvas has 31.
  int canvasColumns = area.col + area.width - (lc + 1);
  // The point lands on dot (20, 10), which is cell column 10 and row 2. The expected values are
  // about 10.7 and 2.5, so a tolerance of one cell absorbs the rounding.
  EXPECT_NEAR(hc - (lc + 1), canvasColumns / 3.0, 1.0);
  EXPECT_NEAR(hr - (area.row + 1), (lr - area.row - 1) / 4.0, 1.0);
  // Axis numbers: the decades under the x axis, the y numbers in the margin.
  std::string numbers = screen.TextAt(lr + 1, area.col, area.width);
  for (const char* decade : {"1", "10", "100", "1000"})
    EXPECT_NE(numbers.find(decade), std::string::npos) << decade;
  // y = 4 is the top of the axis, so its number stands on the first canvas row, left of the axis
  // line.
  EXPECT_NE(screen.TextAt(area.row + 1, area.col, lc - area.col).find('4'), std::string::npos);
  EXPECT_NE(screen.RowText(lr + 2).find("stress"), std::string::npos);
  // Nothing outside the area.
  EXPECT_EQ(screen.At(area.row, area.col - 1).ch, U' ');
  EXPECT_EQ(screen.At(area.row + area.height, area.col).ch, U' ');
}

TEST(CurvePlotTest, TooSmallAnAreaDrawsOnlyWhatFits) {
  ScreenBuffer screen;
  PlotDesign design{"T", "x", {0, 1}, {0, 1}};
  // Three rows minus the four kept for title and axis leave no canvas row, so drawing ends after
  // the title, centred at (5 - 1) / 2 = 2.
  DrawCurvePlot(screen, {0, 0, 3, 5}, design, {{0.5, 0.5}}, 0, PlotColours{});
  EXPECT_EQ(Find(screen, {0, 0, 3, 5}, U'\u25CF').first, -1);
  EXPECT_EQ(screen.At(0, 2).ch, U'T');
}

}  // namespace
}  // namespace forms
