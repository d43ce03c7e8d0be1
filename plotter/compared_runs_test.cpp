// Runs compared on one frame (--with), a survey beside the history
// (--measured): hand-made runs through the whole program on the memory
// device, checked by pixels.

#include "plotter/compared_runs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "graphics/graphics.h"
#include "plotter/compare_render.h"
#include "plotter/plot_ranges.h"
#include "plotter/run_index.h"
#include "plotter/sketran.h"
#include "plotter/test_support.h"
#include "testsupport/temp_folder.h"

namespace plotter {
namespace {

namespace fs = std::filesystem;
using graphics::DeviceOptions;
using graphics::Framebuffer;
using testing::ToPixel;

// A .skd block of two points at heights 0 and 2, every quantity `x`.
std::string Block(const char* time, const char* x) {
  return std::string("2\n") + time + "\n0 " + x + " " + x + " " + x + "\n2 " + x + " " + x + " " +
         x + "\n";
}

class ComparedRunsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<testing::WorkingFolder>("compared_runs_test");
    ASSERT_TRUE(folder_->Made());
    dir_ = folder_->Path();
    // Two blocks on one frame; the others at the same times (RUN3 has no
    // block at 20, but one at 15, which the main run does not have).
    WriteRun("RUN1", Block("10", "2.5") + Block("20", "1.5"), "0 3\n10 2.5\n20 2.2\n");
    WriteRun("RUN2", Block("10", "4.5") + Block("20.000001", "3.5"), "0 3\n10 2.0\n20 1.5\n");
    WriteRun("RUN3", Block("10", "6.5") + Block("15", "8.5"), "0 3\n20 1.0\n");
    WriteRun("RUN4", Block("99", "5.5"), "0 3\n");
  }
  void TearDown() override { folder_.reset(); }
  void Write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
  void WriteRun(const std::string& name, const std::string& skd, const std::string& kvp) {
    Write(name + ".skc", "0\n0\n");
    Write(name + ".skd", skd);
    Write(name + ".kvp", kvp);
  }

  struct Result {
    int status;
    std::string out;
    std::vector<Framebuffer> frames;
    std::string failure;
  };
  Result Run(const std::vector<std::string>& arguments, const CompareRequest& compare) {
    graphics::Graphics graphics(DeviceOptions{DeviceOptions::Kind::kMemory, "", 640, 480});
    std::istringstream in;
    std::ostringstream out;
    std::string failure;
    SketranOptions options;
    options.compare = compare;
    const int status = RunSketran(arguments, graphics, in, out, options, &failure);
    return {status, out.str(), graphics.PresentedFrames(), failure};
  }

  std::unique_ptr<testing::WorkingFolder> folder_;
  std::string dir_;
};

// The rows from height y0 up to y1 at data column x of `colour`: '#' where
// the line passes (within a pixel to either side), '.' where it does not.
std::string Column(const Framebuffer& f, const PlotRange& r, double x, double y0, double y1,
                   int colour) {
  const auto bottom = ToPixel(r, f, x, y0), top = ToPixel(r, f, x, y1);
  std::string rows;
  for (int y = bottom.y; y >= top.y; --y) {
    bool on = false;
    for (int dx = -1; dx <= 1; ++dx) on = on || f.At(bottom.x + dx, y) == colour;
    rows += on ? '#' : '.';
  }
  return rows;
}

std::size_t LongestRun(const std::string& rows, char c) {
  std::size_t longest = 0, run = 0;
  for (char r : rows) {
    run = r == c ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// Between the grid lines at heights 0.2 and 0.4 nothing else crosses.
constexpr double kLow = 0.21, kHigh = 0.39;

TEST_F(ComparedRunsTest, OtherRunsShareTheCurveColourInTheirOwnLineStyles) {
  const Result r = Run({"RUN1", "/D"}, {{"RUN2", "RUN3"}, ""});
  ASSERT_EQ(r.status, 0) << r.failure;
  ASSERT_EQ(r.frames.size(), 6u);  // two curves for each of the three quantities
  const PlotRange range{10, 2, 0, 0};
  struct Case {
    int frame;
    double x;
    int colour;
    char style;  // s solid, d dashed, o dotted, n nothing
  };
  const Case cases[] = {
      {0, 2.5, 1, 's'},
      {0, 4.5, 1, 'd'},
      {0, 6.5, 1, 'o'},
      // The second curve in the next colour; RUN2's time is the same within
      // 1e-6; RUN3 has no block at 20 and its block at 15 is never drawn.
      {1, 1.5, 2, 's'},
      {1, 3.5, 2, 'd'},
      {1, 8.5, 2, 'n'},
      {1, 8.5, 1, 'n'},
      {1, 6.5, 1, 'o'},  // the first curves stay
      {5, 4.5, 1, 'd'},  // so does every quantity's frame
  };
  for (const Case& c : cases) {
    const std::string rows = Column(r.frames[c.frame], range, c.x, kLow, kHigh, c.colour);
    const auto on = std::count(rows.begin(), rows.end(), '#');
    SCOPED_TRACE(std::to_string(c.frame) + " at " + std::to_string(c.x) + ": " + rows);
    ASSERT_GE(rows.size(), 25u);
    switch (c.style) {
      case 's':
        EXPECT_EQ(LongestRun(rows, '.'), 0u);
        break;
      case 'd':  // eight pixels on, eight off
        EXPECT_GE(LongestRun(rows, '#'), 7u);
        EXPECT_LE(LongestRun(rows, '#'), 9u);
        EXPECT_GE(LongestRun(rows, '.'), 7u);
        break;
      case 'o':  // two on, two off
        EXPECT_LE(LongestRun(rows, '#'), 3u);
        EXPECT_GE(on, static_cast<long>(rows.size() / 3));
        break;
      default:
        EXPECT_EQ(on, 0);
    }
  }
}

TEST_F(ComparedRunsTest, TheRangesHoldEveryRun) {
  // RUN5's 15 at time 10 scales the frame to 20, where RUN1 alone gives 10;
  // at time 20 its 25 starts a new frame scaled to 30.
  WriteRun("RUN5", Block("10", "15") + Block("20", "25"), "0 3\n");
  const Result r = Run({"RUN1", "/D"}, {{"RUN5"}, ""});
  ASSERT_EQ(r.frames.size(), 6u);
  EXPECT_EQ(Column(r.frames[0], {20, 2, 0, 0}, 2.5, kLow, kHigh, 1).find('.'), std::string::npos);
  EXPECT_EQ(Column(r.frames[0], {20, 2, 0, 0}, 15, kLow, kHigh, 1).find('#') != std::string::npos,
            true);
  // A new frame: its first curve in colour 1 again.
  EXPECT_EQ(Column(r.frames[1], {30, 2, 0, 0}, 1.5, kLow, kHigh, 1).find('.'), std::string::npos);
}

TEST_F(ComparedRunsTest, ARunWithoutTheTimesAddsNothingButItsLegendRightOfTheBox) {
  const Result alone = Run({"RUN1", "/D"}, {});
  const Result with = Run({"RUN1", "/D"}, {{"RUN4"}, ""});
  ASSERT_EQ(alone.frames.size(), with.frames.size());
  PlotState layout;
  layout.screenMaxX = 639;
  layout.screenMaxY = 479;
  const int legendLeft = LegendLeft(layout);
  // The data box ends left of the legend.
  EXPECT_LT(ToPixel({10, 2, 0, 0}, alone.frames[0], 10, 0).x, legendLeft);
  for (std::size_t i = 0; i < alone.frames.size(); ++i) {
    int legendPixels = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        if (x < legendLeft) {
          ASSERT_EQ(with.frames[i].At(x, y), alone.frames[i].At(x, y)) << i << " " << x << "," << y;
        } else {
          legendPixels += with.frames[i].At(x, y) != alone.frames[i].At(x, y);
        }
      }
    }
    EXPECT_GT(legendPixels, 50) << i;  // two names with their samples
  }
  // The legend's samples, below the time label: solid, then dashed.
  const Framebuffer& f = with.frames[0];
  std::string rows[2];
  const int top = LegendTop(layout);
  for (int row = 0; row < 2; ++row) {
    for (int x = legendLeft; x < legendLeft + 16; ++x) {
      bool on = false;
      for (int y = top + row * 13; y < top + (row + 1) * 13; ++y) on = on || f.At(x, y) == 1;
      rows[row] += on ? '#' : '.';
    }
  }
  EXPECT_EQ(rows[0], "################");
  EXPECT_EQ(rows[1], "########........");
  // Without --with nothing of the kind.
  for (int y = top; y < top + 26; ++y) {
    for (int x = legendLeft; x < legendLeft + 16; ++x) EXPECT_EQ(alone.frames[0].At(x, y), 7);
  }
  // A survey alone changes no profile frame.
  Write("plates.csv", "time,elevation\n5,2.7\n");
  const Result surveyed = Run({"RUN1", "/D"}, {{}, "plates.csv"});
  ASSERT_EQ(surveyed.frames.size(), alone.frames.size());
  for (std::size_t i = 0; i < alone.frames.size(); ++i) {
    EXPECT_EQ(surveyed.frames[i].pixels, alone.frames[i].pixels) << i;
  }
  EXPECT_EQ(surveyed.out, "");
}

TEST_F(ComparedRunsTest, HistoriesInTheirColoursAndTheSurveyAgainstAHandComputation) {
  // Interpolated: 2.75 at 5, 2.5 at 10, 2.35 at 15; -1 and 30 lie outside.
  // RMS of 0.05, 0.1 and -0.05: sqrt(0.015 / 3) = 0.070711.
  Write("plates.csv", "time,elevation\n# plate 1\n5,2.7\n\n10,2.4\n15,2.4\n30,2.0\n-1,3\n");
  const Result r = Run({"RUN1", "/E"}, {{"RUN2"}, "plates.csv"});
  ASSERT_EQ(r.status, 0) << r.failure;
  EXPECT_EQ(r.out,
            "Measured: RMS difference 0.07071 over 3 measurements, 2 outside the computed "
            "period\n");
  ASSERT_EQ(r.frames.size(), 1u);
  const Framebuffer& f = r.frames[0];
  // Ranges: the computed period, 0 to 20, with both runs' elevations, 1.5 to
  // 3; the measurements at -1 and 30 lie outside it and do not stretch it.
  PlotState expected;
  expected.screenMaxX = 639;
  expected.screenMaxY = 479;
  ComputeRanges(expected, 3, CurveExtent{false, 20, 0, 3, 1.5});
  const PlotRange range = expected.plotRange;
  // The main history in colour 1, RUN2's in colour 2, at mid-segment.
  const auto main = ToPixel(range, f, 15, 2.35), other = ToPixel(range, f, 15, 1.75);
  auto near = [&](testing::PixelPoint p, int colour) {
    return testing::CountColour(f, colour, {p.x - 1, p.y - 1, p.x + 1, p.y + 1}) > 0;
  };
  EXPECT_TRUE(near(main, 1));
  EXPECT_FALSE(near(main, 2));
  EXPECT_TRUE(near(ToPixel(range, f, 12, 1.9), 2) || near(ToPixel(range, f, 18, 1.6), 2));
  EXPECT_FALSE(near(other, 1));
  // Every measurement within the period marked by a cross.
  for (auto [t, e] : {std::pair{5.0, 2.7}, {10.0, 2.4}, {15.0, 2.4}}) {
    const auto p = ToPixel(range, f, t, e);
    EXPECT_EQ(f.At(p.x, p.y), kSurveyColour) << t;
    EXPECT_EQ(f.At(p.x + 3, p.y + 3), kSurveyColour) << t;
    EXPECT_EQ(f.At(p.x - 3, p.y + 3), kSurveyColour) << t;
    EXPECT_NE(f.At(p.x + 3, p.y), kSurveyColour) << t;
  }
  // The survey's legend row and its two figures below the runs' rows.
  PlotState layout;
  layout.screenMaxX = 639;
  layout.screenMaxY = 479;
  EXPECT_GT(
      testing::CountColour(
          f, 1, {LegendLeft(layout), LegendTop(layout) + 2 * 13, 639, LegendTop(layout) + 5 * 13}),
      60);
}

// A run's name in UTF-8 is drawn a character at a time: a character the font has as itself, any
// other as one question mark (not one for each of its bytes), so the legend matches the one of a
// run named with the mark itself, pixel for pixel.
TEST_F(ComparedRunsTest, ALegendShowsOneMarkForACharacterTheFontLacks) {
  struct Case {
    std::string name, drawnAs;
  };
  const Case cases[] = {
      {"RUN\xF0\x9F\x98\x80", "RUN?"},              // an emoji
      {"RUN\xE6\x97\xA5", "RUN?"},                  // an ideograph
      {"R\xC3\xA9\xF0\x9F\x98\x80", "R\xC3\xA9?"},  // e acute, which the font has
  };
  const std::string skd = Block("10", "4.5") + Block("20", "3.5");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawnAs);
    WriteRun(c.name, skd, "0 3\n10 2.0\n");
    WriteRun(c.drawnAs, skd, "0 3\n10 2.0\n");
    for (const char* plot : {"/D", "/E"}) {
      const Result named = Run({"RUN1", plot}, {{c.name}, ""});
      const Result drawn = Run({"RUN1", plot}, {{c.drawnAs}, ""});
      ASSERT_EQ(named.status, 0) << named.failure;
      ASSERT_FALSE(named.frames.empty());
      ASSERT_EQ(named.frames.size(), drawn.frames.size());
      for (size_t i = 0; i < named.frames.size(); ++i) {
        EXPECT_TRUE(named.frames[i].pixels == drawn.frames[i].pixels) << plot << " frame " << i;
      }
    }
  }
}

TEST_F(ComparedRunsTest, ProblemsOfTheOtherFilesEndTheRunUpFront) {
  Write("bad.csv", "time,elevation\n1,2\n\n3,x\n");
  Result r = Run({"RUN1"}, {{}, "bad.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.failure, "bad.csv, line 4: the elevation \"x\" is not a number");
  EXPECT_TRUE(r.frames.empty());
  EXPECT_EQ(r.out, "");

  for (const char* missing : {"RUN2.skc", "RUN2.skd", "RUN2.kvp"}) {
    fs::rename(missing, "away");
    r = Run({"RUN1", "/E"}, {{"RUN3", "RUN2"}, ""});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "THESE FILES DO NOT EXIST\nStop - Program terminated.\n") << missing;
    EXPECT_TRUE(r.frames.empty());
    fs::rename("away", missing);
  }

  // One rule for a run that cannot be drawn, checked before the first frame: its name and why,
  // status 1, whichever plot would have met it.
  struct Case {
    const char* what;
    std::string file, text;
    std::vector<std::string> arguments;
    std::string failure;
  };
  const Case cases[] = {
      {"a bad history line",
       "RUN2.kvp",
       "0 3\n5 x\n",
       {"RUN1"},
       "--with RUN2: cannot read RUN2.kvp, line 2"},
      {"a bad history line, the history only",
       "RUN2.kvp",
       "0 3\n5 x\n",
       {"RUN1", "/E"},
       "--with RUN2: cannot read RUN2.kvp, line 2"},
      {"an empty history", "RUN2.kvp", "", {"RUN1"}, "--with RUN2: RUN2.kvp is empty"},
      {"an empty fill file", "RUN2.skd", "", {"RUN1", "/D"}, "--with RUN2: RUN2.skd is empty"},
      {"an empty foundation file",
       "RUN2.skc",
       "",
       {"RUN1", "/C"},
       "--with RUN2: RUN2.skc is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::copy_file(c.file, "kept", fs::copy_options::overwrite_existing);
    Write(c.file, c.text);
    r = Run(c.arguments, {{"RUN3", "RUN2"}, ""});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.frames.empty());
    fs::rename("kept", c.file);
  }
  // A file a plot not asked for would need is not read.
  Write("RUN2.kvp", "");
  r = Run({"RUN1", "/D"}, {{"RUN2"}, ""});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.failure, "");
  EXPECT_FALSE(r.frames.empty());
}

// The shipped DEMO run and a copy of it, through the SVG and CSV files.
class ComparedFilesTest : public ComparedRunsTest {
 protected:
  void SetUp() override {
    ComparedRunsTest::SetUp();
    for (const char* ext : {".skc", ".skd", ".kvp"}) {
      const std::string demo = std::string(KV_SOURCE_DIR) + "/examples/DEMO" + ext;
      fs::copy_file(demo, std::string("DEMO") + ext);
      fs::copy_file(demo, std::string("OTHER") + ext);
    }
  }
  // Frames of DEMO /C as SVG, the CSV files in csv/.
  std::vector<std::string> Svgs(const CompareRequest& compare,
                                const std::vector<std::string>& arguments = {"DEMO", "/C"}) {
    SketranOptions sketran;
    sketran.compare = compare;
    return testing::RunThroughSvg(arguments, sketran).svgs;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
};

// Each compared curve is one dashed polyline, not hundreds of line pieces:
// the frames hold the same lines as the main run's alone, but for the two
// samples of the legend.
TEST_F(ComparedFilesTest, EachComparedCurveIsOneDashedPolyline) {
  const std::vector<std::string> alone = Svgs({});
  const std::vector<std::string> compared = Svgs({{"OTHER"}, ""});
  ASSERT_EQ(alone.size(), compared.size());
  ASSERT_GT(alone.size(), 2u);
  for (std::size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    EXPECT_EQ(Count(compared[i], "<line "), Count(alone[i], "<line ") + 2);
    EXPECT_EQ(Count(compared[i], "<polyline"), 2 * Count(alone[i], "<polyline"));
    EXPECT_EQ(Count(compared[i], "<polyline points=\"") -
                  Count(compared[i], "stroke-linejoin=\"round\" stroke-dasharray"),
              Count(alone[i], "<polyline"))
        << "every compared curve is dashed";
    EXPECT_NE(compared[i].find("<title>DEMO, frame " + std::to_string(i + 1) + "</title>"),
              std::string::npos);
  }
}

// Every run's curves go to the CSV files, each row naming its run as given.
TEST_F(ComparedFilesTest, TheCsvFilesHoldEveryRunsCurves) {
  Svgs({{"OTHER.skc"}, ""});
  std::ifstream csv("csv/DEMO-foundation-void_ratio.csv");
  std::string line;
  ASSERT_TRUE(std::getline(csv, line));
  EXPECT_EQ(line, "frame,time,point,height_of_solids,void_ratio,run\r");
  std::map<std::string, std::vector<std::string>> rows;  // the values of each run
  while (std::getline(csv, line)) {
    const std::size_t comma = line.rfind(',');
    ASSERT_NE(comma, std::string::npos);
    rows[line.substr(comma + 1)].push_back(line.substr(0, comma));
  }
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_FALSE(rows["DEMO\r"].empty());
  EXPECT_EQ(rows["DEMO\r"], rows["OTHER.skc\r"]) << "the copy's rows are the run's";
  // Without --with no run column.
  Svgs({});
  std::ifstream alone("csv/DEMO-foundation-void_ratio.csv");
  ASSERT_TRUE(std::getline(alone, line));
  EXPECT_EQ(line, "frame,time,point,height_of_solids,void_ratio\r");
}

// Legend names stay apart however narrow the margin: whole when they fit,
// else cut in the middle, numbered when still alike.
// Beside the RMS, the survey file: each measurement with the history
// interpolated at its time and the difference; outside the period, empty.
TEST_F(ComparedFilesTest, TheSurveyFileHoldsEveryMeasurementAgainstTheHistory) {
  Write("plates.csv", "time,elevation\n150,40.5\n-5,40\n99999,1\n");
  Svgs({{}, "plates.csv"}, {"DEMO", "/E"});
  // The history around day 150, by hand.
  std::ifstream kvp("DEMO.kvp");
  double t0 = 0, e0 = 0, t1 = 0, e1 = 0;
  while (kvp >> t1 >> e1 && t1 < 150) {
    t0 = t1;
    e0 = e1;
  }
  const double computed = e0 + (150 - t0) / (t1 - t0) * (e1 - e0);
  std::ifstream csv("csv/DEMO-survey.csv");
  std::vector<std::string> lines;
  for (std::string line; std::getline(csv, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "time,measured,computed,difference\r");
  EXPECT_EQ(lines[1], "-5,40,,\r");
  std::istringstream row(lines[2]);
  std::string time, measured, value, difference;
  std::getline(row, time, ',');
  std::getline(row, measured, ',');
  std::getline(row, value, ',');
  std::getline(row, difference, '\r');
  EXPECT_EQ(time, "150");
  EXPECT_EQ(measured, "40.5");
  EXPECT_NEAR(std::stod(value), computed, 1e-4);
  EXPECT_NEAR(std::stod(difference), computed - 40.5, 1e-4);
  EXPECT_EQ(lines[3], "99999,1,,\r");
}

TEST(LegendNamesTest, DistinctWholeWhenTheyFit) {
  auto within = [](std::size_t n) {
    return [n](std::string_view text) { return text.size() <= n; };
  };
  struct Case {
    std::vector<std::string> names;
    std::size_t room;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{"BASE", "FASTFILL"}, 11, {"BASE", "FASTFILL"}},
      {{"VERYLONGRUN1", "VERYLONGRUN2"}, 11, {"VERY..GRUN1", "VERY..GRUN2"}},
      {{"VERYLONGRUN1", "VERYLONGRUN2"}, 6, {"VE..N1", "VE..N2"}},
      // Alike once cut: numbered.
      {{"AB-LONG-X-1", "AB-SHORT-X-1"}, 8, {"1:AB..-1", "2:AB..-1"}},
      {{"RUN", "RUN"}, 11, {"1:RUN", "2:RUN"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> shown = FitDistinct(c.names, within(c.room));
    EXPECT_EQ(shown, c.shown) << c.names[0] << " in " << c.room;
    for (const std::string& s : shown) EXPECT_LE(s.size(), c.room) << s;
  }
}

TEST(RunIndexTest, FindsBlocksByTimeWithinARelativeMillionthAndReadsThemAgain) {
  const testsupport::TempFolder folder("kv-run-index-");
  const std::string path = folder.path() + "/run_index_test.skc";
  std::ofstream(path) << "1\n4.5\n"
                      << Block("100", "1") << Block("0", "2") << Block("-50", "3")
                      << Block("100", "9") << "2\n7\n0 1 1 1\n";  // cut short: not indexed
  RunIndex index;
  ASSERT_TRUE(index.Open(path, 1).ok());
  EXPECT_EQ(index.BlockCount(), 4u);
  struct Case {
    float time;
    float x;  // 0: no block
  };
  const Case cases[] = {{100, 1},    {100.00009F, 1}, {99.99991F, 1},  {100.0002F, 0}, {0, 2},
                        {1e-30F, 0}, {-50, 3},        {-50.00004F, 3}, {-50.001F, 0},  {7, 0}};
  for (int pass = 1; pass <= 3; ++pass) {
    for (const Case& c : cases) {
      const RunIndex::Block* block = index.Find(c.time);
      ASSERT_EQ(block != nullptr, c.x != 0) << c.time;
      if (!block) continue;
      float ys[2], xs[2];
      ASSERT_TRUE(index.ReadBlock(*block, pass, ys, xs));
      EXPECT_EQ(xs[0], c.x) << c.time;
      EXPECT_EQ(ys[1], 2);
    }
  }
  const sys::Status missing = index.Open(path + ".none", 1);
  EXPECT_TRUE(missing.Is(sys::Code::kIOError));
  EXPECT_EQ(missing.message(), "Error: cannot open " + path + ".none");
}

}  // namespace
}  // namespace plotter
