/*
 * Checks the run-length code of frames and the bounded history built on it. Frames come from a
 * seeded generator, so a test can rebuild the expected picture from its number instead of keeping
 * it. The code is tried at the lengths where its form changes and on damaged input, then the
 * history on which pictures remain and how many bytes it counts.
 */
#include "graphics/frame_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace graphics {
namespace {

Framebuffer PlotLikeFrame(int seed) {
  Framebuffer f(640, 480);
  std::fill(f.pixels.begin(), f.pixels.end(), 1);  // the blue ground
  for (int y = 40; y < 440; ++y)
    for (int x = 60; x < 600; ++x) f.pixels[y * 640 + x] = 0;  // the data box
  std::mt19937 random(seed);
  for (int i = 0; i < 2000; ++i) f.pixels[random() % f.pixels.size()] = random() % 16;
  return f;
}

TEST(FrameRunsTest, FramesComeBackExactlyAndSmall) {
  for (int seed = 0; seed < 4; ++seed) {
    Framebuffer f = PlotLikeFrame(seed);
    std::string code = EncodeFrameRuns(f);
    EXPECT_LT(code.size(), f.pixels.size() / 20) << seed;
    Framebuffer back(640, 480);
    ASSERT_TRUE(DecodeFrameRuns(code, back));
    EXPECT_EQ(back.pixels, f.pixels);
  }
  // Runs at every length boundary of the code.
  for (int length : {1, 15, 16, 17, 143, 144, 16400}) {
    // The 9s have a 0 on both sides, so the run has exactly this length. Up to 15 it fits in one
    // byte; 16 adds a varint of 0, 143 one of 127, 144 needs two varint bytes and 16400 three.
    Framebuffer f(length + 2, 1);
    for (int x = 1; x <= length; ++x) f.pixels[x] = 9;
    Framebuffer back(length + 2, 1);
    ASSERT_TRUE(DecodeFrameRuns(EncodeFrameRuns(f), back)) << length;
    EXPECT_EQ(back.pixels, f.pixels) << length;
  }
}

TEST(FrameRunsTest, ADamagedCodeNeverWritesOutsideTheFrame) {
  Framebuffer f = PlotLikeFrame(7);
  std::string code = EncodeFrameRuns(f);
  Framebuffer small(10, 10);
  EXPECT_FALSE(DecodeFrameRuns(code, small));  // longer than the frame
  Framebuffer big(640, 481);
  EXPECT_FALSE(DecodeFrameRuns(code, big));  // shorter than the frame
  Framebuffer same(640, 480);
  EXPECT_FALSE(DecodeFrameRuns(std::string("\x0F\x80\x80", 3), same));  // varint cut off
  // Six continuation bytes use up the shifts 0 to 35, and the decoder gives up before it reads the
  // 01.
  EXPECT_FALSE(DecodeFrameRuns(std::string("\x0F\xFF\xFF\xFF\xFF\xFF\xFF\x01", 8), same));
}

TEST(FrameHistoryTest, GoesBackAndDropsTheOldestBeyondItsBudget) {
  FrameHistory<int> history(3 * EncodeFrameRuns(PlotLikeFrame(0)).size() + 100);
  for (int i = 0; i < 10; ++i) history.Push(PlotLikeFrame(i), i);
  EXPECT_EQ(history.Size(), 3u);
  Framebuffer f;
  int shown = -1;
  ASSERT_TRUE(history.Get(0, f, &shown));
  EXPECT_EQ(shown, 9);
  EXPECT_EQ(f.pixels, PlotLikeFrame(9).pixels);
  // Pictures 7, 8 and 9 are left, so two steps back is 7 and three is past the end.
  ASSERT_TRUE(history.Get(2, f, &shown));
  EXPECT_EQ(shown, 7);
  EXPECT_FALSE(history.Get(3, f, &shown));

  FrameHistory<int> tiny(1);  // the newest picture stays whatever the budget
  tiny.Push(PlotLikeFrame(1), 1);
  tiny.Push(PlotLikeFrame(2), 2);
  EXPECT_EQ(tiny.Size(), 1u);
  ASSERT_TRUE(tiny.Get(0, f, &shown));
  EXPECT_EQ(shown, 2);
}

TEST(FrameHistoryTest, ALongRunStaysWithinTheBudgetAndKeepsTheNewest) {
  // Ten thousand small pictures, each with a payload the caller counts: the
  // entries themselves are counted too, so even tiny ones are bounded.
  constexpr std::size_t kBudget = 64 * 1024;
  FrameHistory<int> history(kBudget);
  Framebuffer f(64, 48);
  for (int i = 0; i < 10000; ++i) {
    // Pixel i % 64 gets the same value on later rounds, so the frame settles after 64 pushes, at a
    // code of 67 bytes.
    f.pixels[static_cast<std::size_t>(i) % 64] = static_cast<std::uint8_t>(i % 16);
    history.Push(f, i, 100);
    ASSERT_LE(history.Bytes(), kBudget) << i;
  }
  EXPECT_LT(history.Size(), 10000u);
  EXPECT_GT(history.Size(), 100u);
  ASSERT_NE(history.ExtraAt(0), nullptr);
  EXPECT_EQ(*history.ExtraAt(0), 9999);
  // Pictures leave oldest first, so the kept numbers are consecutive: with 290 left, the oldest
  // would be 9710.
  EXPECT_EQ(*history.ExtraAt(history.Size() - 1), 10000 - static_cast<int>(history.Size()));
  EXPECT_EQ(history.ExtraAt(history.Size()), nullptr);
  Framebuffer back;
  ASSERT_TRUE(history.Get(0, back));
  EXPECT_EQ(back.pixels, f.pixels);
}

}  // namespace
}  // namespace graphics
