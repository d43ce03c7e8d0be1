#include "plotter/results_plots.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "plotter/number_fields.h"
#include "plotter/plot_ranges.h"
#include "plotter/plot_render.h"
#include "plotter/test_support.h"
#include "plotter/wait_for_return.h"

namespace plotter {
namespace {

using testing::CountColour;
using testing::MemoryPlotter;

// A profile block: point count, time, and `points` lines of height z = i and
// the three quantities a * (1 + i), 10 * a, a.
std::string Block(int points, double time, double a) {
  std::ostringstream s;
  s << points << "\n" << time << "\n";
  for (int i = 0; i < points; ++i)
    s << i << " " << a * (1 + i) << " " << 10 * a << " " << a << "\n";
  return s.str();
}

struct PlotRun {
  sys::Status outcome;
  std::vector<graphics::Framebuffer> frames;
  PlotState state;
};

PlotRun Profiles(int kind, const std::string& text) {
  MemoryPlotter plot;
  std::istringstream file(text);
  PlotRun run;
  run.outcome = PlotProfiles(plot.context, kind, file, "RUN1.skd");
  run.frames = plot.graphics.PresentedFrames();
  run.state = plot.context.state;
  return run;
}

// Frames of one pass of a fill file, and whether each holds a second curve.
std::vector<bool> SecondCurves(const std::vector<graphics::Framebuffer>& frames) {
  std::vector<bool> result;
  for (const auto& f : frames) result.push_back(CountColour(f, 2) > 0);
  return result;
}

TEST(PlotProfilesTest, EveryBlockOfEveryPassIsOneFrame) {
  // Same count, smaller values: same frame. A larger value: new frame. A new
  // count with smaller values: new frame.
  const std::string file = Block(3, 10, 2) + Block(3, 20, 1) + Block(3, 30, 4) + Block(4, 40, 1);
  const PlotRun run = Profiles(2, file);
  EXPECT_TRUE(run.outcome.ok());
  ASSERT_EQ(run.frames.size(), 12u);
  // Quantity 1 has values a*(1+i): blocks 1 and 2 share a frame (2 <= 6),
  // block 3 (up to 12) rescales, block 4 has another count.
  // Quantity 2 (10 a) the same; quantity 3 (a, below 10) keeps block 3 on
  // the first frame too.
  const std::vector<bool> expected = {false, true,  false, false, false, true,
                                      false, false, false, true,  true,  false};
  EXPECT_EQ(SecondCurves(run.frames), expected);
}

TEST(PlotProfilesTest, FirstCountOfZeroOrLessPlotsNothing) {
  EXPECT_TRUE(Profiles(2, "").frames.empty());
  for (const char* text : {"0\n", "-3\n", "x\n"}) {
    const PlotRun run = Profiles(2, std::string(text) + Block(3, 10, 1));
    EXPECT_TRUE(run.outcome.ok()) << text;
    EXPECT_TRUE(run.frames.empty()) << text;
  }
}

TEST(PlotProfilesTest, LaterCountOfZeroOrLessEndsThePass) {
  const PlotRun run = Profiles(2, Block(3, 10, 1) + "0\n" + Block(3, 20, 1));
  EXPECT_TRUE(run.outcome.ok());
  EXPECT_EQ(run.frames.size(), 3u);
}

TEST(PlotProfilesTest, FileEndingInsideABlockDrawsOnlyTheCompleteBlocks) {
  for (const char* tail : {"3\n", "3\n50\n", "3\n50\n0 1 1 1\n1 2 2"}) {
    const PlotRun run = Profiles(2, Block(3, 10, 1) + tail);
    EXPECT_TRUE(run.outcome.ok()) << tail;
    EXPECT_EQ(run.frames.size(), 3u) << tail;
  }
}

TEST(PlotProfilesTest, BadFieldInABlockKeepsTheOldValueAndGoesOn) {
  // The time of block 2 and a point value of it are no numbers.
  const std::string file = Block(2, 10, 1) + "2\nabc\n0 1 10 1\n1 x 10 1\n";
  const PlotRun run = Profiles(2, file);
  EXPECT_TRUE(run.outcome.ok());
  EXPECT_EQ(run.frames.size(), 6u);
}

TEST(PlotProfilesTest, FoundationLevelsAreReadOnEveryPass) {
  const std::string file = "3\n3.0\n5.5\n7.0\n" + Block(9, 10, 1);
  const PlotRun run = Profiles(1, file);
  EXPECT_TRUE(run.outcome.ok());
  ASSERT_EQ(run.frames.size(), 3u);
  for (const auto& f : run.frames) EXPECT_GT(CountColour(f, 4), 100);
  EXPECT_EQ(run.state.levelCount, 3);
  EXPECT_EQ(run.state.levels[2], 5.5);
}

TEST(PlotProfilesTest, DredgedFillStartsEveryPassWithoutLevels) {
  // Each rise of the fill top on a new frame leaves a level line on later
  // frames of the pass; a new pass starts afresh.
  const std::string file = Block(3, 10, 1) + Block(5, 20, 1);
  const PlotRun run = Profiles(2, file);
  ASSERT_EQ(run.frames.size(), 6u);
  for (std::size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(CountColour(run.frames[i], 4), 0) << i;
    EXPECT_GT(CountColour(run.frames[i + 1], 4), 100) << i;
  }
}

TEST(PlotProfilesTest, UnreadableLevelsStopWithAMessage) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"26\n", "Error: more than 25 levels in RUN1.skd, line 1"},
      {"2\n1.0\nabc\n", "Error: cannot read a level in RUN1.skd, line 3"},
      {"2\n1.0\n", "Error: cannot read a level in RUN1.skd, line 2"},
      {"", "Error: RUN1.skd is empty"},
      {"\n\n", "Error: cannot read the level count in RUN1.skd, line 2"},
      {"2.5\n", "Error: cannot read the level count in RUN1.skd, line 1"},
  };
  for (const Case& c : cases) {
    const PlotRun run = Profiles(1, c.text);
    EXPECT_TRUE(run.outcome.Is(sys::Code::kCorruption)) << c.text;
    EXPECT_EQ(run.outcome.message(), c.message);
    EXPECT_TRUE(run.frames.empty());
  }
}

// Every block on one frame (same count, no value above the first block's
// scale) replaces only the time label; in every face the label can be drawn
// in, its area then holds exactly what a fresh frame with that time shows.
TEST(PlotProfilesTest, EachTimeLabelLooksAsOnAFreshFrame) {
  const float times[] = {1095, 8000, 30, -5, 99999, 2000, 7};
  const std::string fonts[] = {
      std::string(KV_SOURCE_DIR) + "/examples/*.fon", "/usr/share/wine/fonts/coure.fon",
      "/usr/share/wine/fonts/sserife.fon", "/usr/share/wine/fonts/vgasys.fon"};
  auto run = [](const std::string& font, const std::string& text) {
    MemoryPlotter plot(640, 480, /*fonts=*/false);
    if (plot.graphics.RegisterFonts(font) < 0) return std::vector<graphics::Framebuffer>{};
    std::istringstream file(text);
    PlotProfiles(plot.context, 2, file, "RUN1.skd");
    return plot.graphics.PresentedFrames();
  };
  for (const std::string& font : fonts) {
    std::string file;
    for (float t : times) file += Block(3, t, 2);
    const auto frames = run(font, file);
    if (frames.empty()) {
      ADD_FAILURE() << "no face in " << font;
      continue;
    }
    ASSERT_EQ(frames.size(), 3 * std::size(times)) << font;
    EXPECT_EQ(SecondCurves(frames)[1], true) << font;  // one frame for all
    // The label starts at (543, 229); the area reaches the right edge and
    // well below any face in use.
    const testing::PixelBox label{543, 220, 639, 260};
    for (std::size_t i = 0; i < std::size(times); ++i) {
      const auto fresh = run(font, Block(3, times[i], 2));
      ASSERT_FALSE(fresh.empty());
      int differ = 0;
      for (int y = label.top; y <= label.bottom; ++y) {
        for (int x = label.left; x <= label.right; ++x) {
          differ += frames[i].At(x, y) != fresh[0].At(x, y);
        }
      }
      EXPECT_EQ(differ, 0) << font << ", time " << times[i];
    }
  }
}

PlotRun History(const std::string& text) {
  MemoryPlotter plot;
  std::istringstream file(text);
  PlotRun run;
  run.outcome = PlotSurfaceHistory(plot.context, file, "RUN1.kvp");
  run.frames = plot.graphics.PresentedFrames();
  run.state = plot.context.state;
  return run;
}

TEST(PlotSurfaceHistoryTest, OneFrameOfTheWholeHistory) {
  const PlotRun run = History("0 10\n5 12, 99\n10 11\n");
  EXPECT_TRUE(run.outcome.ok());
  ASSERT_EQ(run.frames.size(), 1u);
  EXPECT_EQ(run.state.plotRange.XMax, 20);
  EXPECT_EQ(run.state.plotRange.YMax, 12);
  EXPECT_EQ(run.state.plotRange.YMin, 10);
  EXPECT_EQ(CountColour(run.frames[0], 4), 0);  // its single level draws nothing
}

TEST(PlotSurfaceHistoryTest, OneValuePerLinePairsConsecutiveLines) {
  const PlotRun run = History("0\n10\n50\n12\n7\n");
  ASSERT_EQ(run.frames.size(), 1u);
  EXPECT_EQ(run.state.plotRange.XMax, 60);
  EXPECT_EQ(run.state.plotRange.YMax, 12);
}

TEST(PlotSurfaceHistoryTest, WithoutACompleteLineNothingIsPlotted) {
  for (const char* text : {"", "\n\n", "5\n"}) {
    const PlotRun run = History(text);
    EXPECT_TRUE(run.outcome.ok());
    EXPECT_TRUE(run.frames.empty());
  }
}

TEST(PlotSurfaceHistoryTest, BadLineStopsWithAMessage) {
  const PlotRun bad = History("0 10\n5 x\n10 11\n");
  EXPECT_FALSE(bad.outcome.ok());
  EXPECT_EQ(bad.outcome.message(), "Error: cannot read RUN1.kvp, line 2");
  EXPECT_TRUE(bad.frames.empty());
}

// A field no number can fill (one enormous line, or a device that never
// ends a field) stops the reading of any file kind, naming its line.
TEST(ResultsFilesTest, FieldLongerThanAnyNumberStopsWithItsLine) {
  const std::string huge(300, '9');
  const std::string message = "Error: a field longer than 256 characters in ";
  const PlotRun foundation = Profiles(1, "1\n" + huge + "\n");
  EXPECT_EQ(foundation.outcome.message(), message + "RUN1.skd, line 2");
  const PlotRun fill = Profiles(2, Block(3, 10, 2) + "3\n20\n1 2 " + huge + " 4\n");
  EXPECT_EQ(fill.outcome.message(), message + "RUN1.skd, line 8");
  EXPECT_EQ(fill.frames.size(), 1u);  // the complete block before it
  const PlotRun history = History("0 1\n2 3\n\n" + huge);
  EXPECT_EQ(history.outcome.message(), message + "RUN1.kvp, line 4");
  EXPECT_TRUE(history.frames.empty());
}

// Longer than the classic 16-bit line count and than the piece the curve is
// drawn from at a time: the frame equals the whole curve drawn at once.
TEST(PlotSurfaceHistoryTest, LongHistoryIsOneFrameOfTheWholeCurve) {
  constexpr int kLines = 40000;
  std::string text;
  std::vector<float> x, y;
  for (int i = 0; i < kLines; ++i) {
    x.push_back(static_cast<float>(i) * 0.25F);
    y.push_back(10.0F + static_cast<float>((i * 7919) % 1000) / 100.0F);
    text += std::to_string(x.back()) + " " + std::to_string(y.back()) + "\n";
  }
  const PlotRun run = History(text);
  EXPECT_TRUE(run.outcome.ok()) << run.outcome.message();
  ASSERT_EQ(run.frames.size(), 1u);

  MemoryPlotter whole;
  PlotState& s = whole.context.state;
  ComputeRanges(s, 3, y, x);
  int colour = 1;
  DrawCurve(whole.context, colour, true, y, x);
  ASSERT_TRUE(DrawFrameTexts(whole.context, "", FitField("ELEVATION", 26), "", FitField("TIME", 26),
                             0.45F, 3));
  DrawXGrid(whole.context);
  DrawYGrid(whole.context);
  EXPECT_EQ(run.state.plotRange.XMax, s.plotRange.XMax);
  EXPECT_EQ(run.state.plotRange.YMin, s.plotRange.YMin);
  EXPECT_TRUE(run.frames[0].pixels == whole.graphics.Frame().pixels);
}

TEST(PlotProfilesTest, MissingFontStopsWithTheFontMessage) {
  MemoryPlotter plot(640, 480, /*fonts=*/false);
  std::istringstream file(Block(3, 10, 1));
  const sys::Status outcome = PlotProfiles(plot.context, 2, file, "RUN1.skd");
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.message(), "Error:   cannot set font");
}

// A wait that ends the run stops it quietly when the user asked, and with a
// message when the input ended.
TEST(StopAtWaitTest, TheUsersEndIsQuietAndAnEndedInputIsSaid) {
  MemoryPlotter plot(640, 480, /*fonts=*/false);
  const sys::Status ended = StopAtWait(plot.context);
  EXPECT_TRUE(ended.Is(sys::Code::kStopped));
  EXPECT_EQ(ended.message(), kInputEnded);
  plot.context.quitAsked = true;
  const sys::Status quit = StopAtWait(plot.context);
  EXPECT_TRUE(quit.Is(sys::Code::kStopped));
  EXPECT_EQ(quit.message(), "");
}

}  // namespace
}  // namespace plotter
