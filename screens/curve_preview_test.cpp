// The plot key: the curve as typed or as the database holds it, its points
// that cannot be plotted and its warnings, over the material screens.

#include "screens/curve_preview.h"

#include <gtest/gtest.h>

#include "data/data_file.h"
#include "forms/control_kinds.h"
#include "screens/screen_test_support.h"

namespace screens {
namespace {

bool HasNote(const forms::PlotWindowContent& content, const std::string& start) {
  return std::any_of(content.notes.begin(), content.notes.end(),
                     [&](const std::string& n) { return n.rfind(start, 0) == 0; });
}

struct PreviewCase {
  const char* what;
  std::vector<data::CurvePoint> points;  // stress, void ratio, permeability
  std::vector<std::string> notes;        // the start of notes that must be there
};

TEST(CurvePreviewTest, ListsWhatCannotBePlottedAndNamesThePointOfEachWarning) {
  const std::vector<PreviewCase> cases = {
      {"a sound curve",
       {{0.1f, 5, 1e-3f}, {1, 4, 1e-4f}, {10, 3, 2e-5f}},
       {"No warnings: the void ratio falls"}},
      {"a stress of 0 at the loosest point",
       {{0, 5, 1e-3f}, {1, 4, 1e-4f}, {10, 3, 2e-5f}},
       {"Point 1 is not plotted: its effective stress 0 cannot sit"}},
      {"a point off both axes",
       {{0.1f, 5, 1e-3f}, {-1, 4, 0}, {10, 3, 2e-5f}},
       {"Point 2 is not plotted: its effective stress -1 and permeability 0 cannot"}},
      {"a decimal point left out",
       {{0.1f, 5, 1e-3f}, {1, 4, 5}, {10, 3, 2e-5f}},
       {"Point 2: the permeability 5 is more than ten times off",
        "Point 2: the permeability rises from 0.001 to 5"}},
      {"a void ratio that rises",
       {{0.1f, 5, 1e-3f}, {1, 5.5f, 1e-4f}, {10, 3, 2e-5f}},
       {"Point 2: the void ratio rises from 5 to 5.5 while the effective stress rises"}},
      {"one point is a curve too", {{0.1f, 5, 1e-3f}}, {"No warnings"}},
      // No screen refuses an empty table, so the plot says what the save will ask for.
      {"no point yet",
       {},
       {"No point yet; the save will need it: the curve needs at least one point"}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.what);
    forms::PlotWindowContent content = CurvePreview("T", c.points, -1);
    for (const std::string& note : c.notes) EXPECT_TRUE(HasNote(content, note)) << note;
    if (c.points.empty()) {
      EXPECT_FALSE(HasNote(content, "No warnings")) << "nothing to judge";
    }
    ASSERT_EQ(content.panels.size(), 2u);
    for (const forms::CurvePanel& panel : content.panels) {
      EXPECT_EQ(panel.points.size(), c.points.size());
      EXPECT_EQ(panel.design.x.scale, forms::AxisScale::kLog10);
    }
  }
}

TEST(CurvePreviewTest, BothPlotsShareTheVoidRatioAxisAndTheHighlight) {
  const std::vector<data::CurvePoint> points = {{0.1f, 5, 1e-3f}, {1, 4, 1e-4f}, {10, 3, 2e-5f}};
  forms::PlotWindowContent content = CurvePreview("T", points, 1);
  const forms::CurvePanel& stress = content.panels[0];
  const forms::CurvePanel& permeability = content.panels[1];
  EXPECT_EQ(stress.points[1].x, 1);
  EXPECT_EQ(stress.points[1].y, 4);
  EXPECT_FLOAT_EQ(static_cast<float>(permeability.points[2].x), 2e-5f);
  EXPECT_EQ(stress.design.y.min, permeability.design.y.min);
  EXPECT_EQ(stress.design.y.max, permeability.design.y.max);
  EXPECT_LE(stress.design.x.min, 0.1);
  EXPECT_GE(stress.design.x.max, 10);
  EXPECT_EQ(stress.highlight, 1);
  EXPECT_EQ(permeability.highlight, 1);
  EXPECT_TRUE(HasNote(content, "The point shown as \u25CF is point 2"));
}

class CurveKeyTest : public VardeloFixture {
 protected:
  void SetUp() override {
    VardeloFixture::SetUp();
    ASSERT_TRUE(data::ReadDataText(pd(), ExampleFile("TESTCELA.KVI")).ok());
    pd().CurrentItem = 1;
  }
  void Press(int code, int times = 1) {
    for (int i = 0; i < times; ++i) driver().Press(code);
  }
};

TEST_F(CurveKeyTest, F5ShowsTheCurveAsTypedAndTheTableComesBackUnstored) {
  const auto stored = pd().MaterialCurve[1];
  // Point 2's permeability typed without its decimal point, and a third point.
  Press(forms::kKeyDown);
  Press(forms::kKeyRight, 2);
  Press(forms::kKeyBackspace, 12);
  driver().Type("5");
  Press(forms::kKeyDown);
  driver().Type("0.000001");
  Press(forms::kKeyLeft);
  driver().Type("10");
  Press(forms::kKeyLeft);
  driver().Type("0.6");
  const size_t before = driver().Shown().size();
  Press(kPlotKey);
  Press(forms::kKeyEsc);
  Run("Properti");

  ASSERT_EQ(Active(), "Properti");
  const std::vector<std::string>& shown = driver().Shown();
  ASSERT_GE(shown.size(), before + 2);
  const std::string& plot = shown[shown.size() - 2];
  EXPECT_NE(plot.find("CURVE AS TYPED"), std::string::npos);
  EXPECT_NE(plot.find("void ratio : effective stress"), std::string::npos);
  EXPECT_NE(plot.find("void ratio : permeability"), std::string::npos);
  EXPECT_NE(plot.find("Point 2: the permeability 5 is more than ten times off"), std::string::npos);
  EXPECT_NE(plot.find("is point 3"), std::string::npos);
  // Each plot marks its three points, the third one highlighted.
  auto count = [&](std::string_view mark) {
    size_t n = 0;
    for (size_t at = plot.find(mark); at != std::string::npos; at = plot.find(mark, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("\u25CF"), 3u);  // the highlight in each plot, and in its note
  EXPECT_EQ(count("\u2022"), 4u);
  // The table as it was: the typed values in their cells, the focus on point 3's void ratio,
  // nothing stored.
  EXPECT_EQ(shown.back(), shown[shown.size() - 3]);
  EXPECT_EQ(Win().Focused(), &Win()("Text1", 2));
  EXPECT_EQ(Win()("Text3", 1).Text(), "5");
  EXPECT_EQ(pd().MaterialCurve[1], stored);
}

TEST_F(CurveKeyTest, F5InTheDatabaseShowsTheHighlightedRecordBeforeItIsCopied) {
  Copy("Maproper.dat", "Maproper.dat");
  const auto stored = pd().MaterialCurve[1];
  Press(forms::kKeyDown);
  Press(kPlotKey);
  Press(forms::kKeyEnter);
  Run("Propload");
  ASSERT_EQ(Active(), "Propload");
  EXPECT_TRUE(driver().EverShowed("DATABASE CURVE: "));
  EXPECT_EQ(Win().Get<forms::ListControl>("List1").ListIndex(), 1);
  EXPECT_EQ(pd().MaterialCurve[1], stored);
}

}  // namespace
}  // namespace screens
