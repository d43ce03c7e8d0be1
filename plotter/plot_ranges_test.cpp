#include "plotter/plot_ranges.h"

#include <gtest/gtest.h>

#include <vector>

namespace plotter {
namespace {

TEST(ComputeRangesTest, AxisStepAndDataBox) {
  struct Case {
    float largest;
    double xMax;
  };
  const Case cases[] = {{10, 20},     {9.99F, 10}, {100, 200}, {150, 200},
                        {99.5F, 100}, {3.2F, 10},  {0.0F, 10}, {1234, 1300}};
  for (const Case& c : cases) {
    PlotState state;
    const std::vector<float> y = {2, 7, 1};
    const std::vector<float> x = {c.largest * 0.5F, c.largest, c.largest * 0.25F};
    ComputeRanges(state, 2, y, x);
    EXPECT_DOUBLE_EQ(state.plotRange.XMax, c.xMax) << c.largest;
    EXPECT_EQ(state.plotRange.XMin, 0);
    EXPECT_EQ(state.plotRange.YMax, 7);
    EXPECT_EQ(state.plotRange.YMin, 1);
  }
}

TEST(ComputeRangesTest, VoidRatiosGiveTenAcross) {
  PlotState state;
  const std::vector<float> y = {0, 1, 2, 3};
  const std::vector<float> x = {3.2F, 2.1F, 0.9F, 0.5F};
  ComputeRanges(state, 1, y, x);
  EXPECT_EQ(state.plotRange.XMax, 10);
  EXPECT_EQ(state.plotRange.XMin, 0);
}

TEST(ComputeRangesTest, LevelRules) {
  const std::vector<float> x = {1, 2};
  const std::vector<float> low = {0, 4};
  const std::vector<float> high = {0, 6};

  // No level in use: the top of the curve becomes the only level, any kind.
  for (int kind : {1, 2, 3}) {
    PlotState state;
    ComputeRanges(state, kind, low, x);
    EXPECT_EQ(state.levelCount, 1) << kind;
    EXPECT_EQ(state.levels[1], 4) << kind;
  }
  {
    PlotState state;
    state.levelCount = -3;
    ComputeRanges(state, 2, low, x);
    EXPECT_EQ(state.levelCount, 1);
  }
  // The dredged fill records each rise of its top, not a fall or a repeat.
  {
    PlotState state;
    ComputeRanges(state, 2, low, x);
    ComputeRanges(state, 2, high, x);
    ComputeRanges(state, 2, high, x);
    ComputeRanges(state, 2, low, x);
    ASSERT_EQ(state.levelCount, 2);
    EXPECT_EQ(state.levels[1], 4);
    EXPECT_EQ(state.levels[2], 6);
  }
  // The foundation keeps the levels of its file.
  {
    PlotState state;
    state.levelCount = 2;
    state.levels[1] = 1;
    state.levels[2] = 2;
    ComputeRanges(state, 1, high, x);
    EXPECT_EQ(state.levelCount, 2);
    EXPECT_EQ(state.levels[2], 2);
  }
  // A full table takes no further level and writes nothing beyond it.
  {
    PlotState state;
    state.levelCount = kLevelCapacity;
    for (int i = 1; i <= kLevelCapacity; ++i) state.levels[static_cast<std::size_t>(i)] = i * 0.1;
    ComputeRanges(state, 2, high, x);
    EXPECT_EQ(state.levelCount, kLevelCapacity);
    EXPECT_DOUBLE_EQ(state.levels[kLevelCapacity], 2.5);
  }
}

TEST(ComputeRangesTest, BoxWithoutExtentIsWidened) {
  PlotState state;
  const std::vector<float> y = {5};
  const std::vector<float> x = {-30};  // XMax would become -20
  ComputeRanges(state, 2, y, x);
  const PlotRange& r = state.plotRange;
  EXPECT_GT(r.XMax, r.XMin);
  EXPECT_GT(r.YMax, r.YMin);
  EXPECT_LT(r.YMin, 5);
  EXPECT_GT(r.YMax, 5);
  EXPECT_EQ(state.levels[1], 5);  // the level is the curve's own top

  PlotState zero;
  const std::vector<float> y0 = {0, 0};
  const std::vector<float> x0 = {1, 2};
  ComputeRanges(zero, 3, y0, x0);
  EXPECT_GT(zero.plotRange.YMax, zero.plotRange.YMin);
}

TEST(ComputeRangesTest, NegativeValuesGetANegativeXMinAndStayInTheBox) {
  struct Case {
    std::vector<float> x;
    double xMin, xMax;
  };
  const Case cases[] = {
      {{-3, -2, -1}, -10, 0},    // all negative: the box ends at 0
      {{-30}, -40, -20},         // the Part's XMax rule is kept
      {{-150, -20}, -200, -10},  // steps of 100 below -100
      {{-5, 50}, -10, 60},       // mixed signs
      {{-99.5F, 0}, -100, 10},   //
      {{0.5F, 3.2F}, 0, 10},     // no negative value: XMin stays 0
      {{0, 0}, 0, 10},           //
      {{0, 150}, 0, 200},        //
  };
  for (const Case& c : cases) {
    PlotState state;
    const std::vector<float> y(c.x.size(), 1.0F);
    ComputeRanges(state, 2, y, c.x);
    EXPECT_EQ(state.plotRange.XMin, c.xMin) << c.x.front();
    EXPECT_EQ(state.plotRange.XMax, c.xMax) << c.x.front();
    for (float v : c.x) {
      EXPECT_GE(v, state.plotRange.XMin);
      EXPECT_LE(v, state.plotRange.XMax);
    }
  }
}

TEST(CurveColourTest, SequenceOfAFrame) {
  const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 1, 2};
  int colour = 1;
  std::vector<int> seen;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    seen.push_back(colour);
    colour = NextCurveColour(colour);
  }
  EXPECT_EQ(seen, expected);
}

}  // namespace
}  // namespace plotter
