#include "plotter/plot_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "plotter/plot_ranges.h"
#include "plotter/test_support.h"

namespace plotter {
namespace {

using testing::CountColour;
using testing::MemoryPlotter;
using testing::PixelBox;
using testing::ToPixel;

// A frame of 0..10 across and 0..10 up, as ComputeRanges lays it out for a
// curve whose largest value is 8.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlotState& s = plot.context.state;
    ComputeRanges(s, 2, y, x);
    ASSERT_EQ(s.plotRange.XMax, 10);
  }
  const graphics::Framebuffer& Frame() { return plot.graphics.Frame(); }
  testing::PixelPoint P(double px, double py) {
    return ToPixel(plot.context.state.plotRange, Frame(), px, py);
  }

  MemoryPlotter plot;
  std::vector<float> y = {0, 5, 10};
  std::vector<float> x = {2, 8, 2};
};

TEST_F(FrameTest, NewFrameFillsWindowAndDataBoxAndDrawsTheCurveWithMarkers) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  EXPECT_EQ(colour, 2);
  const auto& f = Frame();
  EXPECT_EQ(f.At(3, 3), 7);  // margin of the window
  EXPECT_EQ(f.At(f.width - 4, f.height - 4), 7);
  const auto inBox = P(8.5, 1);  // away from the curve
  EXPECT_EQ(f.At(inBox.x, inBox.y), 8);
  const auto corner = P(0, 0);  // the box starts at its corner
  EXPECT_EQ(f.At(corner.x + 2, corner.y - 2), 8);
  EXPECT_EQ(f.At(corner.x - 3, corner.y + 3), 7);
  // The middle of the first segment is on the curve, in colour 1.
  const auto mid = P(5, 2.5);
  EXPECT_EQ(CountColour(f, 1, {mid.x - 1, mid.y - 1, mid.x + 1, mid.y + 1}) > 0, true);
  // Point 2 carries a marker: its outline lies a few pixels off the point,
  // where the lines do not pass; point 1 carries none.
  const auto p2 = P(8, 5);
  const auto p1 = P(2, 0);
  EXPECT_GT(CountColour(f, 1, {p2.x - 4, p2.y - 4, p2.x + 4, p2.y - 2}), 2);
  EXPECT_EQ(CountColour(f, 1, {p1.x - 4, p1.y + 2, p1.x + 4, p1.y + 4}), 0);
}

TEST(DrawCurveTest, AllNegativeCurveIsDrawnInsideTheDataBox) {
  MemoryPlotter plot;
  const std::vector<float> y = {0, 5, 10};
  const std::vector<float> x = {-3, -2, -1};
  ComputeRanges(plot.context.state, 2, y, x);
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  const auto& f = plot.graphics.Frame();
  const PlotRange& r = plot.context.state.plotRange;
  const auto low = ToPixel(r, f, r.XMin, r.YMin), high = ToPixel(r, f, r.XMax, r.YMax);
  // Markers reach a few pixels beyond the points; nothing of the curve
  // lies farther out than that.
  const int inside = CountColour(f, 1, {low.x - 3, high.y - 3, high.x + 3, low.y + 3});
  EXPECT_GT(inside, 20);
  EXPECT_EQ(CountColour(f, 1), inside);
}

TEST_F(FrameTest, LaterCurveGoesOverTheFrameInTheNextColour) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  const std::vector<float> x2 = {1, 4, 1};
  DrawCurve(plot.context, colour, false, y, x2);
  EXPECT_EQ(colour, 3);
  const auto& f = Frame();
  const auto mid1 = P(5, 2.5), mid2 = P(2.5, 2.5);
  EXPECT_GT(CountColour(f, 1, {mid1.x - 1, mid1.y - 1, mid1.x + 1, mid1.y + 1}), 0);
  EXPECT_GT(CountColour(f, 2, {mid2.x - 1, mid2.y - 1, mid2.x + 1, mid2.y + 1}), 0);
}

TEST_F(FrameTest, CurveOfOnePointDrawsNothing) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, std::vector<float>{5}, std::vector<float>{5});
  EXPECT_EQ(CountColour(Frame(), 1), 0);
  EXPECT_EQ(colour, 2);
}

TEST_F(FrameTest, FifteenthCurveIsColourSixteenDrawnAsFifteen) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  for (int i = 2; i <= 14; ++i) DrawCurve(plot.context, colour, false, y, x);
  EXPECT_EQ(colour, 16);
  DrawCurve(plot.context, colour, false, y, x);
  EXPECT_EQ(colour, 1);
  const auto mid = P(5, 2.5);
  EXPECT_GT(CountColour(Frame(), 15, {mid.x - 1, mid.y - 1, mid.x + 1, mid.y + 1}), 0);
}

TEST_F(FrameTest, GridLinesAreDashedInLightGreyAndLevelLinesSolidRed) {
  PlotState& s = plot.context.state;
  s.levelCount = 3;
  s.levels[1] = 3.0;
  s.levels[2] = 5.5;
  s.levels[3] = 7.0;
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  DrawXGrid(plot.context);
  DrawYGrid(plot.context);
  const auto& f = Frame();
  // The vertical grid line at 9 (away from the curve): grey dashes over the
  // dark box, both along its length.
  const auto top = P(9, 9.5), bottom = P(9, 0.5);
  EXPECT_GT(CountColour(f, 7, {top.x, top.y, top.x, bottom.y}), 20);
  EXPECT_GT(CountColour(f, 8, {top.x, top.y, top.x, bottom.y}), 20);
  // The horizontal grid line at 9 the same way.
  const auto left = P(8.2, 9), right = P(9.8, 9);
  EXPECT_GT(CountColour(f, 7, {left.x, left.y, right.x, left.y}), 8);
  EXPECT_GT(CountColour(f, 8, {left.x, left.y, right.x, left.y}), 8);
  // Level lines at 3.0 and 5.5 are solid red across the box; 7.0 is not drawn.
  for (double level : {3.0, 5.5}) {
    const auto a = P(8.6, level), b = P(9.9, level);
    EXPECT_EQ(CountColour(f, 4, {a.x, a.y, b.x, a.y}), b.x - a.x + 1) << level;
  }
  const auto a = P(0, 7.0), b = P(10, 7.0);
  EXPECT_EQ(CountColour(f, 4, {a.x, a.y - 1, b.x, a.y + 1}), 0);
  // Grid labels and the prompt are texts in colour 1 outside the box.
  EXPECT_GT(CountColour(f, 1, {0, P(0, 10).y - 10, P(0, 0).x - 3, P(0, 0).y + 10}), 50);
  EXPECT_GT(CountColour(f, 1, {255, 464, 639, 479}), 30);  // "Press Return to Continue"
}

TEST_F(FrameTest, OneLevelDrawsNoLevelLine) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  ASSERT_EQ(plot.context.state.levelCount, 1);
  DrawXGrid(plot.context);
  DrawYGrid(plot.context);
  EXPECT_EQ(CountColour(Frame(), 4), 0);
}

TEST_F(FrameTest, FrameTextsAndTheEraserBox) {
  int colour = 1;
  DrawCurve(plot.context, colour, true, y, x);
  ASSERT_TRUE(
      DrawFrameTexts(plot.context, "Time:   30.", "HEIGHT", "OF SOLIDS", "VOID RATIO", 0.45F, 2));
  const auto& f = Frame();
  // Time label at (543, 229); title at (191, 31); axis titles at (49, 34),
  // (49, 43) and (287, 445).
  EXPECT_GT(CountColour(f, 1, {543, 229, 639, 245}), 20);
  EXPECT_GT(CountColour(f, 1, {191, 31, 450, 52}), 40);
  EXPECT_GT(CountColour(f, 1, {49, 34, 120, 43}), 10);
  EXPECT_GT(CountColour(f, 1, {49, 43, 120, 54}), 10);
  EXPECT_GT(CountColour(f, 1, {287, 445, 400, 458}), 20);
  EXPECT_EQ(CountColour(f, 1, {0, 0, 40, 479}), 0);

  // A later block wipes only the number: the eraser box from (XMax + DX,
  // YMin + DY) to (XMax + 2 DX, YMin + 1.15 DY) is grey again before the
  // new label goes on.
  const graphics::Framebuffer before = f;
  ASSERT_TRUE(
      DrawFrameTexts(plot.context, "Time:  450.", "HEIGHT", "OF SOLIDS", "VOID RATIO", 0.45F, 2));
  const auto e1 = P(11, 0 + 0.47 * 10), e2 = P(12, 0 + 1.15 * 0.47 * 10);
  ASSERT_EQ(plot.graphics.SelectFont(FontSpec("h12w7b")), 0);
  const int numberX = 543 + plot.graphics.TextWidth("Time: ");
  int changed = 0;
  for (int py = 0; py < f.height; ++py) {
    for (int px = 0; px < f.width; ++px) {
      if (f.At(px, py) == before.At(px, py)) continue;
      ++changed;
      const bool inEraser = px >= e1.x - 1 && px <= e2.x + 1 && py >= e2.y - 1 && py <= e1.y + 1;
      // The number field of the label (after "Time: ", 12 rows high) is
      // wiped as well, where the box does not reach.
      const bool inNumber = px >= numberX && px < numberX + 5 * 8 && py >= 229 && py < 241;
      EXPECT_TRUE(inEraser || inNumber || f.At(px, py) == 1) << px << "," << py;
    }
  }
  EXPECT_GT(changed, 0);

  // With no number in the label the old one is gone and "Time:" stays.
  ASSERT_TRUE(DrawFrameTexts(plot.context, "Time:", "HEIGHT", "OF SOLIDS", "VOID RATIO", 0.45F, 2));
  EXPECT_EQ(CountColour(f, 1, {e1.x + 1, e2.y, e2.x, e1.y}), 0);
  EXPECT_GT(CountColour(f, 1, {543, 229, e1.x - 8, 245}), 10);
}

TEST(DrawFrameTextsTest, FailsWithoutAFont) {
  MemoryPlotter plot(640, 480, /*fonts=*/false);
  EXPECT_FALSE(DrawFrameTexts(plot.context, "", "", "", "", 0.45F, 3));
}

TEST(FontSpecTest, OptionStringsAndTitles) {
  EXPECT_EQ(FontSpec("h12w7b"), "t'helv'h12w7b       ");
  EXPECT_EQ(FontSpec("h10w5b").size(), 20u);
  EXPECT_EQ(PlotTitle(1), "COMPRESSIBLE FOUNDATION");
  EXPECT_EQ(PlotTitle(2), "DREDGED  FILL          ");
  EXPECT_EQ(PlotTitle(3), "SURFACE ELEVATION      ");
}

}  // namespace
}  // namespace plotter
