// The report style and the units, through the whole program on the shipped
// DEMO run: the frames by their pixels and their SVG records, the CSV headers.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "graphics/framebuffer.h"
#include "graphics/graphics.h"
#include "plotter/plot_style.h"
#include "plotter/round_ticks.h"
#include "plotter/sketran.h"
#include "plotter/test_support.h"

namespace plotter {
namespace {

namespace fs = std::filesystem;
using graphics::DeviceOptions;

// WCAG's relative luminance of a palette colour, and the contrast of two.
double Luminance(int index) {
  // The index goes unchecked into the palette, so callers must pass a valid palette number: the
  // result of CurveInk or a colour field that isn't the -1 of "none".
  const graphics::Rgb& c = graphics::kPalette[index];
  // Undoes the sRGB gamma for one channel of 0 to 255. Near black the curve is a straight line: 10
  // gives s = 0.039 and is divided by 12.92, while 11 gives 0.043 and takes the power.
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// The lighter colour goes on top whatever the argument order, so the ratio runs from 1 for equal
// colours to 1.05 / 0.05 = 21 for black on white. The 0.05 also keeps black from dividing by zero.
double Contrast(int a, int b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(ReportStyleTest, EveryCurveColourStandsOutFromTheGround) {
  const PlotStyle style = ReportStyle(640, 480, Units::kNone);
  // Number 8 isn't in the curve sequence, but the ink table has an entry for it (black), so it is
  // held to the same limit.
  for (int colour = 1; colour <= 16; ++colour) {
    EXPECT_GE(Contrast(style.CurveInk(colour), style.groundColour), 3.0) << colour;
  }
  EXPECT_GE(Contrast(style.levelColour, style.groundColour), 3.0);
  // Small text needs the stricter 4.5 of WCAG; 3.0 is its limit for lines and other graphics.
  EXPECT_GE(Contrast(style.textColour, style.groundColour), 4.5);
  EXPECT_GE(Contrast(style.surveyColour, style.groundColour), 3.0);
  EXPECT_NE(style.gridColour, style.groundColour);
  // The stated set draws each colour as itself.
  const PlotStyle stated = StatedStyle();
  for (int colour = 1; colour <= 16; ++colour) EXPECT_EQ(stated.CurveInk(colour), colour);
}

TEST(RoundTicksTest, StepsOfOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    double min, max, step;
    int decimals;
    const char* first;
    const char* last;
  };
  // Ticks stay inside the range instead of widening it: 37.6 to 67.3 in steps of 5 starts at 40
  // and ends at 65. The decimals follow the step, so 0.0001 needs four, and zero is then written
  // "0.0000".
  const Case cases[] = {
      {0, 400, 50, 0, "0", "400"},    {0, 10, 2, 0, "0", "10"},
      {0, 8, 1, 0, "0", "8"},         {-0.3, 1.2, 0.2, 1, "-0.2", "1.2"},
      {37.6, 67.3, 5, 0, "40", "65"}, {0, 0.0007, 0.0001, 4, "0.0000", "0.0007"},
      {0, 1100, 200, 0, "0", "1000"}, {1e5, 3e5, 50000, 0, "100000", "300000"},
  };
  for (const Case& c : cases) {
    const RoundTicks t = MakeRoundTicks(c.min, c.max);
    EXPECT_DOUBLE_EQ(t.step, c.step) << c.min << ".." << c.max;
    EXPECT_EQ(t.decimals, c.decimals) << c.min << ".." << c.max;
    // Stops here on an empty list, as front() and back() below would be undefined.
    ASSERT_FALSE(t.values.empty());
    EXPECT_EQ(TickLabel(t.values.front(), t.decimals), c.first) << c.min << ".." << c.max;
    EXPECT_EQ(TickLabel(t.values.back(), t.decimals), c.last) << c.min << ".." << c.max;
    EXPECT_GE(t.values.size(), 4u);
    EXPECT_LE(t.values.size(), 11u);
  }
  EXPECT_EQ(TickLabel(-0.0001, 2), "0.00");  // not "-0.00"
  // A range of no width must still give one tick.
  EXPECT_EQ(MakeRoundTicks(5, 5).values.size(), 1u);
}

// The DEMO run in a folder of its own.
class ReportRunTest : public ::testing::Test {
 protected:
  // The copies go to relative names, so the folder has to be in place first. A failed assertion
  // here keeps the test body from running, and copy_file throws if an example is missing.
  void SetUp() override {
    folder_ = std::make_unique<testing::WorkingFolder>("report_style_test");
    ASSERT_TRUE(folder_->Made());
    for (const char* ext : {".skc", ".skd", ".kvp"}) {
      fs::copy_file(std::string(KV_SOURCE_DIR) + "/examples/DEMO" + ext, std::string("DEMO") + ext);
    }
  }
  void TearDown() override { folder_.reset(); }

  using Run = testing::SvgRun;
  // DEMO in `look` through the memory device and the SVG files, the curves to csv/.
  Run Plot(const std::vector<std::string>& arguments, const PlotLook& look, int width, int height) {
    SketranOptions sketran;
    sketran.look = look;
    return testing::RunThroughSvg(arguments, sketran, width, height);
  }

  struct Text {
    int x, width;
    std::string fill, text;
  };
  // Reads the text elements back from the SVG. The pattern relies on the attribute order x,
  // textLength, fill and on whole-number positions; an element written otherwise is skipped
  // silently, so callers check that something was found.
  static std::vector<Text> Texts(const std::string& svg) {
    static const std::regex kText(
        "<text x=\"(-?\\d+)\"[^>]*textLength=\"(\\d+)\"[^>]*fill=\"([^\"]+)\"[^>]*>([^<]*)</text>");
    std::vector<Text> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), kText);
         it != std::sregex_iterator(); ++it) {
      texts.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3], (*it)[4]});
    }
    return texts;
  }
  // Compares the whole string, so a title still carrying its padding blanks would not match.
  static bool Has(const std::vector<Text>& texts, const std::string& text) {
    return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
  }

  std::unique_ptr<testing::WorkingFolder> folder_;
};

TEST_F(ReportRunTest, FramesForAReportAtEitherSize) {
  // The two sizes reach both ends of the font choice in ReportStyle: min(640 * 3 / 4, 480) = 480
  // takes the large faces, min(320 * 3 / 4, 240) = 240 the small ones.
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{320, 240}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const Run run = Plot({"DEMO"}, {true, Units::kSi}, width, height);
    ASSERT_EQ(run.frames.size(), 37u);
    // Both lists are indexed by the same i below, so their sizes are settled first.
    ASSERT_EQ(run.svgs.size(), 37u);
    for (std::size_t i = 0; i < run.frames.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1));
      const graphics::Framebuffer& f = run.frames[i];
      EXPECT_EQ(f.At(0, 0), 15) << "a white ground";
      EXPECT_EQ(f.At(width - 1, height - 1), 15);
      const std::vector<Text> texts = Texts(run.svgs[i]);
      // Without this the loop over the texts would pass on a frame where none was found.
      ASSERT_FALSE(texts.empty());
      for (const Text& t : texts) {
        EXPECT_GE(t.x, 0) << t.text;
        EXPECT_LE(t.x + t.width, width) << t.text << ": never cut";
        EXPECT_NE(t.text.back(), '.') << t.text << ": no trailing period";
      }
      EXPECT_FALSE(Has(texts, "Press Return to Continue"));
      // The title whole (at 320 x 240 the stated look cuts it).
      EXPECT_TRUE(Has(texts, "COMPRESSIBLE FOUNDATION") || Has(texts, "DREDGED  FILL") ||
                  Has(texts, "SURFACE ELEVATION"));
    }
    // The first frame's axis titles with their units; the key names every
    // curve's time in that curve's colour.
    const std::vector<Text> first = Texts(run.svgs[0]);
    EXPECT_TRUE(Has(first, "EXCESS PORE WATER PRESSURE (kPa)"));
    EXPECT_TRUE(Has(first, "HEIGHT OF SOLIDS (m)"));
    EXPECT_TRUE(Has(first, "TIME"));
    EXPECT_TRUE(Has(first, "days"));
    const std::vector<Text> second = Texts(run.svgs[1]);
    // Gathers the fills of the labels "30" and "150" in file order; the first and last must
    // differ, which needs at least two entries.
    std::vector<std::string> keyColours;
    for (const Text& t : second)
      if (t.text == "30" || t.text == "150") keyColours.push_back(t.fill);
    ASSERT_GE(keyColours.size(), 2u) << run.svgs[1];
    EXPECT_NE(keyColours.front(), keyColours.back()) << "each time in its curve's colour";
    // No eraser: no fill but the ground and the box on a frame.
    const std::string& svg = run.svgs[1];
    // A rectangle counts as filled when the next fill="none" lies beyond the end of its own tag.
    // If none follows, find returns npos, the largest value, and the rectangle counts too.
    std::size_t fills = 0;
    for (auto at = svg.find("<rect x="); at != std::string::npos; at = svg.find("<rect x=", at + 1))
      if (svg.find("fill=\"none\"", at) > svg.find('>', at)) ++fills;
    EXPECT_EQ(fills, 2u) << svg;
  }
}

TEST_F(ReportRunTest, WithoutUnitsNoUnitIsClaimed) {
  const Run run = Plot({"DEMO", "/C"}, {true, Units::kNone}, 640, 480);
  ASSERT_FALSE(run.svgs.empty());
  // Units stand in parentheses after the axis titles, so one opening parenthesis would give a
  // claimed unit away.
  for (const Text& t : Texts(run.svgs[0])) EXPECT_EQ(t.text.find('('), std::string::npos) << t.text;
  std::ifstream csv("csv/DEMO-foundation-effective_stress.csv");
  std::string header;
  ASSERT_TRUE(std::getline(csv, header));
  // getline takes off only the line feed; the carriage return of the line ending stays in the
  // string.
  EXPECT_EQ(header, "frame,time,point,height_of_solids,effective_stress\r");
}

// The units go into every CSV header, the stated look staying as it is.
TEST_F(ReportRunTest, UnitsInTheCsvHeaders) {
  struct Case {
    Units units;
    const char* stress;
    const char* levels;
    const char* history;
  };
  const Case cases[] = {
      {Units::kUs, "frame,time_days,point,height_of_solids_ft,effective_stress_lb_per_ft2",
       "frame,level,height_of_solids_ft,drawn", "frame,time_days,point,surface_elevation_ft"},
      {Units::kSi, "frame,time_days,point,height_of_solids_m,effective_stress_kPa",
       "frame,level,height_of_solids_m,drawn", "frame,time_days,point,surface_elevation_m"},
  };
  for (const Case& c : cases) {
    // Both passes write to the same folder and expect different headers, so the second run has to
    // replace the files of the first.
    const Run run = Plot({"DEMO"}, {false, c.units}, 320, 240);
    // A file that can't be opened yields an empty string, which then fails the comparison.
    auto header = [](const char* file) {
      std::ifstream in(std::string("csv/DEMO-") + file + ".csv");
      std::string line;
      std::getline(in, line);
      return line;
    };
    EXPECT_EQ(header("foundation-effective_stress"), std::string(c.stress) + "\r");
    // Cuts the stress header at its last comma and puts the void ratio there; as a ratio it
    // carries no unit in either system.
    EXPECT_EQ(header("fill-void_ratio"),
              std::string(c.stress).substr(0, std::string(c.stress).rfind(',')) + ",void_ratio\r");
    EXPECT_EQ(header("foundation-levels"), std::string(c.levels) + "\r");
    EXPECT_EQ(header("surface_elevation"), std::string(c.history) + "\r");
    // The stated look: the prompt is on every frame.
    ASSERT_FALSE(run.svgs.empty());
    EXPECT_TRUE(Has(Texts(run.svgs[0]), "Press Return to Continue"));
  }
}

}  // namespace
}  // namespace plotter
