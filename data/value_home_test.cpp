/*
 * Checks the way from a faulty value to its screen, starting from sample problems that are spoiled
 * one value at a time. The first test runs the full check on each spoiled problem and compares
 * both the home of the first finding and the finished message. The second covers restart data and
 * a finding about the file itself, which has no home. The last pins the list of rules that only
 * the save enforces.
 */
#include "data/value_home.h"

#include <gtest/gtest.h>

#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;

// One planted fault each in TEST CELL A: the first finding's home, and the way back the save
// refusal shows.
TEST(ValueHomeTest, EachFindingLeadsBackToItsScreen) {
  // The expected home and message stand beside the change that causes them. The lambdas capture
  // nothing, which is what lets them be stored as plain function pointers.
  struct Case {
    const char* name;
    void (*change)(ProblemData&);
    const char* screen;
    const char* box;
    // False for just those cases whose kind is in kUnchecked.
    bool screenChecks;
    // The full text is compared, so a reworded menu item, place or finding shows up here.
    const char* wayBack;
  };
  // Only the first finding is looked at, so each change must not set off another one that the
  // check reports earlier.
  const Case cases[] = {
      {"Ca/Cc left at 0 with secondary compression on",
       [](ProblemData& p) {
         // Secondary compression is switched on and given its pressure along with the fault,
         // because the Ca/Cc rule applies only when it is simulated.
         p.SecondaryCompression = 1, p.IncompFoundation[kSecondaryCompressionPressure] = .3f,
         p.Material[1][kSecondaryRatio] = 0;
       },
       "Maproper", "Text3", false,
       "Ca/Cc 0 is not greater than 0 under Number and Properties of Compressible Foundation and "
       "Dredged Fill Materials, compressible foundation material 1"},
      {"Cr/Cc of the fill material", [](ProblemData& p) { p.Material[2][kRecompressionRatio] = 0; },
       "Maproper", "Text4", false,
       "Cr/Cc 0 is not greater than 0 under Number and Properties of Compressible Foundation and "
       "Dredged Fill Materials, dredged fill material 1"},
      {"a curve without points", [](ProblemData& p) { p.Material[2][kCurvePointCount] = 0; },
       "Properti", "", false,
       "the number of points 0 is not greater than 0 under Number and Properties of "
       "Compressible Foundation and Dredged Fill Materials, the property table of dredged fill "
       "material 1"},
      {"a negative point", [](ProblemData& p) { p.MaterialCurve[1][kPermeability][2] = -1; },
       "Properti", "Text3", true,
       "point 2 has a negative permeability under Number and Properties of Compressible "
       "Foundation and Dredged Fill Materials, the property table of compressible foundation "
       "material 1, point 2"},
      {"first fill void ratio", [](ProblemData& p) { p.FillSchedule[1][kFillVoidRatio] = -2; },
       "Fdrfill2", "Text1", false,
       "the initial void ratio -2 is negative under Properties of First Dredged Fill Layer, its "
       "second screen"},
      {"new fill void ratio",
       [](ProblemData& p) {
         // Row 2 is print time 1. Thickness, material and sub-layers get usable values, which
         // leaves the void ratio as the fault of this new fill; material 2 is the sample's dredged
         // fill.
         p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = -1,
         p.FillSchedule[2][kFillMaterial] = 2, p.FillSchedule[2][kFillSubLayers] = 4;
       },
       "Dfptime2", "Text1", false,
       "the new fill's initial void ratio -1 is negative under Print Times and New Dredged Fill "
       "Layers, print time 1, its new fill"},
      {"unit weight of water", [](ProblemData& p) { p.IncompFoundation[kUnitWeightOfWater] = 0; },
       "Mapricom", "Text6", true,
       "the unit weight of water 0 is not greater than 0 under Incompressible Foundation "
       "Material Properties"},
      {"sub-layers", [](ProblemData& p) { p.FoundationLayer[1][kLayerSubLayers] = 0; }, "Maprocom",
       "Text3", true,
       "the number of sub-layers 0 is not greater than 0 under Compressible Foundation Layers, "
       "compressible foundation layer 1"},
      {"print month", [](ProblemData& p) { p.FillSchedule[2][kDesiccationMonth] = 13; },
       "DredgeFillPT", "Text4", true,
       "month 13 is not between 1 and 12 under Print Times and New Dredged Fill Layers, print "
       "time 1"},
      {"no print time", [](ProblemData& p) { p.NumScheduleRows = 1; }, "Numbpt", "Text1", true,
       "there is no print time under Print Times and New Dredged Fill Layers"},
      {"days per month", [](ProblemData& p) { p.DaysPerMonth = 0; }, "FDesication", "Text3", true,
       "the number of time periods per month 0 is not greater than 0 under Dredged Fill and "
       "Placement Area Desiccation Parameters"},
      {"drying depth", [](ProblemData& p) { p.MaxDryingDepth = 0; }, "Desication", "Text3", true,
       "the maximum drying depth 0 is not greater than 0 under Desiccation Properties of "
       "Dredged Fill"},
      {"March rainfall", [](ProblemData& p) { p.Climate[kRainfall][3] = -1; }, "Anpreeva", "Text2",
       true, "the rainfall -1 is negative under Evaporation and Precipitation Data, March"},
  };
  auto problem = NewProblem();
  for (const Case& c : cases) {
    // The one problem object serves all cases, so the sample is set up again before each change;
    // otherwise earlier faults would come first in the findings.
    MakeTestCellA(*problem);
    c.change(*problem);
    const std::vector<Finding> found = CheckFindings(*problem, CheckMode::kFull);
    // An assertion rather than an expectation, since found[0] below needs at least one finding.
    ASSERT_FALSE(found.empty()) << c.name;
    const ValueHome home = HomeOf(*problem, found[0]);
    EXPECT_EQ(home.screen, c.screen) << c.name;
    EXPECT_EQ(home.box, c.box) << c.name;
    EXPECT_EQ(home.screenChecks, c.screenChecks) << c.name;
    // Goes through the check's own entry point, which shows that the message comes from the same
    // finding as the home above.
    EXPECT_EQ(FirstCheckFailure(*problem), c.wayBack) << c.name;
  }
}

// Restart data numbers its materials from the new fill on, so material 1 is a dredged fill here,
// whereas in the input sample it is a foundation material.
TEST(ValueHomeTest, RestartDataAndTheFilesOwnLines) {
  auto problem = NewProblem();
  MakeTestCellARestart(*problem);
  problem->Material[1][kSpecificGravity] = 0;
  const std::vector<Finding> found = CheckRestartFindings(*problem);
  // Exactly one finding is required: the restart sample must pass the check apart from the planted
  // value.
  ASSERT_EQ(found.size(), 1u);
  // The third argument selects the restart menu's item and the naming without foundation
  // materials; left out, the home would be that of input data.
  const ValueHome home = HomeOf(*problem, found[0], true);
  EXPECT_EQ(home.menuItem, "Number of New Dredged Fill Materials");
  EXPECT_EQ(home.place, "dredged fill material 1");
  EXPECT_EQ(home.box, "Text2");

  // Built by hand, with only kind and sentence set. `what` stays empty and no screen holds a
  // running number, so the message must be the sentence unchanged, without "under" and a menu
  // item.
  Finding line;
  line.kind = FindingKind::kRunningNumber;
  line.sentence = "running number 107 where 108 belongs: a line repeated or inserted?";
  EXPECT_EQ(HomeOf(*problem, line).menuItem, "");
  EXPECT_EQ(WayBack(*problem, line), line.sentence);
}

// The rules no screen checks, for the screens' help (the cases above lead to their boxes).
TEST(ValueHomeTest, TheRulesNoScreenChecks) {
  // The vectors are compared in order, so adding, removing or moving an entry of the table means
  // changing this list too.
  std::vector<FindingKind> kinds;
  for (const UncheckedRule& rule : RulesNoScreenChecks()) kinds.push_back(rule.kind);
  EXPECT_EQ(kinds, (std::vector<FindingKind>{FindingKind::kCaCc, FindingKind::kCrCc,
                                             FindingKind::kPointCount, FindingKind::kFirstVoidRatio,
                                             FindingKind::kNewFillVoidRatio}));
}

}  // namespace
}  // namespace data
