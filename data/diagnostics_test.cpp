/*
 * Most tests here take a sound sample problem, plant one change and check what the diagnosis
 * reports: the kind of finding, its sentence and its line in the file. ExpectCases runs such
 * tables; Diagnosed writes the changed problem to text and reads it back, so that the line numbers
 * come from a real file. The curve tests pass bare tables of points, and the reading tests break
 * the text itself instead of the problem. At the end random problems must come out of the check
 * without findings and survive writing and reading unchanged.
 */
#include "data/diagnostics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/restart_file.h"
#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;

// One expected finding: its test, where it is and what it says.
struct Expected {
  const char* name;
  // Applied to a freshly made problem. A plain function pointer suffices because the lambdas in
  // the tables capture nothing.
  void (*change)(ProblemData&);
  // Sentence and line are compared only for findings of this kind; findings of other kinds count
  // towards `count` alone.
  FindingKind kind;
  int line;  // physical line in the file of the changed problem; 0 when it cannot be written
  const char* sentence;
  size_t count = 1;  // findings in all; 0 when more follow from the same change
  // An empty sentence: no finding of the test is expected.
};

// Writes the problem, reads it back noting the lines, and returns what `diagnose` finds. A problem
// no file can hold is diagnosed as it stands, without lines.
template <typename Diagnose>
std::vector<Finding> Diagnosed(const ProblemData& problem, bool restart, Diagnose diagnose) {
  // The text is empty when the problem cannot be written, for example with 101 foundation layers
  // where a file holds at most 100.
  const std::string text =
      restart ? FormatRestartFile(problem).value : FormatDataFile(problem).value;
  // Without a text there are no lines, so the diagnosis gets a null pointer and the expected line
  // in such cases is 0.
  if (text.empty()) return diagnose(problem, nullptr);
  auto read = NewProblem();
  SourceLines lines(*read);
  if (restart) {
    // The result of the read is ignored on purpose. Most cases plant a value that fails the check,
    // so a failed read is normal here; the values read and the lines noted on the way are what the
    // diagnosis needs.
    ReadRestartText(*read, text, &lines);
  } else {
    ReadDataText(*read, text, &lines);
  }
  return diagnose(*read, &lines);
}

// Runs one table of cases through make, change and Diagnosed. `make` must set again whatever a
// change may touch, because one problem object serves the whole table and a leftover change would
// show up as a finding in the next case.
void ExpectCases(const std::vector<Expected>& cases, void (*make)(ProblemData&), bool restart,
                 std::vector<Finding> (*diagnose)(const ProblemData&, const SourceLines*)) {
  auto problem = NewProblem();
  for (const Expected& c : cases) {
    make(*problem);
    c.change(*problem);
    const std::vector<Finding> found = Diagnosed(*problem, restart, diagnose);
    // A count of 0 leaves the total open. With the default of 1 the change must raise its own
    // finding and nothing else, which also catches a second test that fires by mistake.
    if (c.count != 0) {
      EXPECT_EQ(found.size(), c.count) << c.name;
    }
    int matching = 0;
    for (const Finding& f : found) {
      // Findings of other kinds may follow from the same change; they are skipped here and show
      // only in the total above.
      if (f.kind != c.kind) continue;
      ++matching;
      EXPECT_EQ(f.sentence, c.sentence) << c.name;
      EXPECT_EQ(f.line, c.line) << c.name << ": " << f.sentence;
    }
    // Exactly one finding of the kind must exist, so a missing or doubled one fails even if the
    // loop compared nothing wrong. With an empty sentence the number must be 0: the case then
    // states that the kind is absent.
    EXPECT_EQ(matching, *c.sentence ? 1 : 0) << c.name;
  }
}

// Fixes the mode to kFull, which gives CheckFindings the two-parameter form that ExpectCases
// takes.
std::vector<Finding> FullCheck(const ProblemData& p, const SourceLines* lines) {
  return CheckFindings(p, CheckMode::kFull, lines);
}

// TEST CELL A's lines: 1 title, 3 foundation, 4 counts, 5 layer, 6 and 9 materials (points 7, 8
// and 10, 11), 12 schedule rows, 13 first fill, 14 print time 1, 15 desiccation, 16-27 climate,
// 28 the last line.
TEST(CheckFindingsTest, OneFindingPerFailingTestWithItsLine) {
  // The first four changes go one past a capacity, so no file can be written and their line is 0.
  // Schedule row 1 is the first fill and the print times start at row 2: 101 rows mean 100 print
  // times, and 1 row means none. Likewise 30 fill materials with the cell's 1 foundation material
  // make 31. The other cases keep the problem writable and expect the line where the changed value
  // stands.
  ExpectCases(
      {
          {"101 layers", [](ProblemData& p) { p.NumFoundationLayers = 101; },
           FindingKind::kLayerCount, 0,
           "the number of compressible foundation layers 101 is not within 0..100", 0},
          {"31 materials", [](ProblemData& p) { p.NumFillMaterials = 30; },
           FindingKind::kMaterialCount, 0,
           "1 compressible foundation and 30 dredged fill materials are not within 0..30 materials "
           "in all",
           0},
          {"100 print times", [](ProblemData& p) { p.NumScheduleRows = 101; },
           FindingKind::kScheduleRowCount, 0,
           "100 print times are more than the 99 a problem holds", 0},
          {"61 points", [](ProblemData& p) { p.Material[1][kCurvePointCount] = 61; },
           FindingKind::kPointCapacity, 0,
           "compressible foundation material 1 (identification 1): 61 points are more than the 60 "
           "a curve holds"},
          {"drainage path", [](ProblemData& p) { p.IncompFoundation[kDrainagePathLength] = -0.1f; },
           FindingKind::kFoundationValue, 3,
           "incompressible foundation: the length of the drainage path -0.1 is negative"},
          {"unit weight", [](ProblemData& p) { p.IncompFoundation[kUnitWeightOfWater] = 0; },
           FindingKind::kUnitWeight, 3,
           "incompressible foundation: the unit weight of water 0 is not greater than 0"},
          {"secondary start",
           [](ProblemData& p) { p.IncompFoundation[kSecondaryCompressionPressure] = -1; },
           FindingKind::kSecondaryStart, 3,
           "incompressible foundation: the secondary compression pressure -1 is negative"},
          {"no fill material", [](ProblemData& p) { p.NumFillMaterials = 0; },
           FindingKind::kFillMaterialCount, 4, "there is no dredged fill material"},
          {"layer thickness", [](ProblemData& p) { p.FoundationLayer[1][kLayerThickness] = 0; },
           FindingKind::kLayerThickness, 5,
           "foundation layer 1: the thickness 0 is not greater than 0"},
          {"layer material", [](ProblemData& p) { p.FoundationLayer[1][kLayerMaterial] = 1.5f; },
           FindingKind::kLayerMaterial, 5,
           "foundation layer 1: the material identification 1.5 is not whole"},
          {"layer sub-layers", [](ProblemData& p) { p.FoundationLayer[1][kLayerSubLayers] = 0; },
           FindingKind::kLayerSubLayers, 5,
           "foundation layer 1: the number of sub-layers 0 is not greater than 0"},
          {"material number", [](ProblemData& p) { p.Material[2][kMaterialId] = 0; },
           FindingKind::kMaterialId, 9,
           "dredged fill material 1: the identification 0 is not greater than 0"},
          {"specific gravity", [](ProblemData& p) { p.Material[1][kSpecificGravity] = 0; },
           FindingKind::kSpecificGravity, 6,
           "compressible foundation material 1 (identification 1): the specific gravity 0 is not "
           "greater than 0"},
          {"Ca/Cc", [](ProblemData& p) { p.Material[1][kSecondaryRatio] = -0.04f; },
           FindingKind::kCaCc, 6,
           "compressible foundation material 1 (identification 1): Ca/Cc -0.04 is not greater than "
           "0"},
          {"Cr/Cc", [](ProblemData& p) { p.Material[2][kRecompressionRatio] = 0; },
           FindingKind::kCrCc, 9,
           "dredged fill material 1 (identification 2): Cr/Cc 0 is not greater than 0"},
          {"no points", [](ProblemData& p) { p.Material[1][kCurvePointCount] = 0; },
           FindingKind::kPointCount, 6,
           "compressible foundation material 1 (identification 1): the number of points 0 is not "
           "greater than 0"},
          {"negative permeability",
           [](ProblemData& p) { p.MaterialCurve[2][kPermeability][2] = -1e-6f; },
           FindingKind::kNegativePoint, 11,
           "dredged fill material 1 (identification 2): point 2 has a negative permeability"},
          {"two negatives of one point",
           [](ProblemData& p) {
             // Both columns of point 1 become negative. The default count of 1 requires them to be
             // reported together, in one sentence that names the void ratio and the effective
             // stress.
             p.MaterialCurve[1][kVoidRatio][1] = p.MaterialCurve[1][kEffectiveStress][1] = -1;
           },
           FindingKind::kNegativePoint, 7,
           "compressible foundation material 1 (identification 1): point 1 has a negative void "
           "ratio and effective stress"},
          {"no print time", [](ProblemData& p) { p.NumScheduleRows = 1; },
           FindingKind::kPrintTimeCount, 12, "there is no print time"},
          {"first thickness", [](ProblemData& p) { p.FillSchedule[1][kFillThickness] = 0; },
           FindingKind::kFirstThickness, 13,
           "first dredged fill layer: the thickness 0 is not greater than 0"},
          {"first desiccation",
           [](ProblemData& p) { p.FillSchedule[1][kDesiccationPeriods] = 30.5f; },
           FindingKind::kFirstDesiccationStart, 13,
           "first dredged fill layer: the desiccation start 30.5 is not whole"},
          {"first month", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 13; },
           FindingKind::kFirstMonth, 13,
           "first dredged fill layer: month 13 is not between 1 and 12"},
          {"first month 12.5", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 11.5f; },
           FindingKind::kFirstMonth, 13, "first dredged fill layer: month 11.5 is not whole"},
          {"first void ratio", [](ProblemData& p) { p.FillSchedule[1][kFillVoidRatio] = -1; },
           FindingKind::kFirstVoidRatio, 13,
           "first dredged fill layer: the initial void ratio -1 is negative"},
          {"first material", [](ProblemData& p) { p.FillSchedule[1][kFillMaterial] = 0; },
           FindingKind::kFirstMaterial, 13,
           "first dredged fill layer: the material identification 0 is not greater than 0"},
          {"first sub-layers", [](ProblemData& p) { p.FillSchedule[1][kFillSubLayers] = 0; },
           FindingKind::kFirstSubLayers, 13,
           "first dredged fill layer: the number of sub-layers 0 is not greater than 0"},
          {"print time days", [](ProblemData& p) { p.FillSchedule[2][kPrintTime] = 365.5f; },
           FindingKind::kPrintTimeDays, 14, "print time 1: the day count 365.5 is not whole"},
          {"print thickness", [](ProblemData& p) { p.FillSchedule[2][kFillThickness] = -1; },
           FindingKind::kPrintThickness, 14, "print time 1: the new fill thickness -1 is negative"},
          {"print desiccation", [](ProblemData& p) { p.FillSchedule[2][kDesiccationPeriods] = 0; },
           FindingKind::kPrintDesiccationStart, 14,
           "print time 1: the desiccation start 0 is not greater than 0"},
          {"print month", [](ProblemData& p) { p.FillSchedule[2][kDesiccationMonth] = 0; },
           FindingKind::kPrintMonth, 14, "print time 1: month 0 is not between 1 and 12"},
          {"new fill void ratio",
           [](ProblemData& p) {
             // A thickness above 0 turns print time 1 into one that adds new fill, and only then
             // do the tests of the new fill apply. Material and sub-layers get valid values, so
             // that the void ratio of -1 is the single finding.
             p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = -1,
             p.FillSchedule[2][kFillMaterial] = 2, p.FillSchedule[2][kFillSubLayers] = 4;
           },
           FindingKind::kNewFillVoidRatio, 14,
           "print time 1: the new fill's initial void ratio -1 is negative"},
          {"new fill material",
           [](ProblemData& p) {
             // The material is left out of the assignments: the cell holds 0 there, which is the
             // value the sentence quotes.
             p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = 5,
             p.FillSchedule[2][kFillSubLayers] = 4;
           },
           FindingKind::kNewFillMaterial, 14,
           "print time 1: the new fill's material identification 0 is not greater than 0"},
          {"new fill sub-layers",
           [](ProblemData& p) {
             // Here the sub-layers are left at the cell's 0, while thickness, void ratio and
             // material are valid.
             p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = 5,
             p.FillSchedule[2][kFillMaterial] = 2;
           },
           FindingKind::kNewFillSubLayers, 14,
           "print time 1: the new fill's number of sub-layers 0 is not greater than 0"},
          {"days per month", [](ProblemData& p) { p.DaysPerMonth = 0; }, FindingKind::kDaysPerMonth,
           15, "desiccation: the number of time periods per month 0 is not greater than 0"},
          {"shrinkage limit", [](ProblemData& p) { p.ShrinkageLimit = 0; },
           FindingKind::kShrinkageLimit, 15,
           "desiccation: the shrinkage limit 0 is not greater than 0"},
          {"rainfall", [](ProblemData& p) { p.Climate[kRainfall][12] = -0.1f; },
           FindingKind::kClimateValue, 27, "climate, month 12: the rainfall -0.1 is negative"},
          {"drying depth", [](ProblemData& p) { p.MaxDryingDepth = 0; }, FindingKind::kDryingDepth,
           28, "desiccation: the maximum drying depth 0 is not greater than 0"},
      },
      MakeTestCellA, false, FullCheck);
}

// Compares the entry points of the check on the same problem: the list of findings in both modes,
// the text of the first failure and the plain yes or no of CheckProblemData.
TEST(CheckFindingsTest, AgreesWithTheCheckAndItsModes) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty());
  // Two sub-layer counts of 0, one in the foundation and one in the first fill, give two findings
  // in the full mode. They give none in kWithoutSubLayers, which leaves exactly these counts out.
  problem->FoundationLayer[1][kLayerSubLayers] = 0;
  problem->FillSchedule[1][kFillSubLayers] = 0;
  EXPECT_EQ(CheckFindings(*problem, CheckMode::kFull).size(), 2u);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kWithoutSubLayers).empty());
  // The third line of the save refusal: what failed and the way back to it.
  EXPECT_EQ(FirstCheckFailure(*problem),
            "the number of sub-layers 0 is not greater than 0 under Compressible Foundation "
            "Layers, compressible foundation layer 1");

  // A reset problem fails many tests; the first in the order of the check comes first.
  ResetProblemData(*problem);
  // Only the front of the list is compared, since how many tests a reset problem fails is not the
  // point. The order matters to callers that show a single failure.
  const std::vector<Finding> found = CheckFindings(*problem, CheckMode::kFull);
  ASSERT_FALSE(found.empty());
  EXPECT_EQ(found.front().kind, FindingKind::kUnitWeight);
  EXPECT_FALSE(CheckProblemData(*problem, CheckMode::kFull));

  // A problem filled to capacity still has no finding: the limits belong to the allowed range, and
  // the failing cases above lie one beyond them.
  FillToCapacity(*problem);
  EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty());
}

// TEST CELL A with three points to each curve, so that it raises no warning.
void MakeQuietCell(ProblemData& p) {
  // Everything not set below comes from TEST CELL A, so a change to that cell also moves the lines
  // and values expected in the tests that use this one.
  MakeTestCellA(p);
  // Each curve of the cell has two points. The third adds one line per material to the file, which
  // is why its last line is 30 here and 28 in TEST CELL A.
  p.Material[1][kCurvePointCount] = p.Material[2][kCurvePointCount] = 3;
  // The point continues the curve in the direction a warning-free one takes: the void ratio falls
  // from 0.9 to 0.7, the stress rises from 1 to 5 and the permeability falls from 5e-6 to 1e-6. No
  // step reaches a factor of ten, so no jump is reported.
  p.MaterialCurve[1][kVoidRatio][3] = .7f, p.MaterialCurve[1][kEffectiveStress][3] = 5,
  p.MaterialCurve[1][kPermeability][3] = 1e-6f;
  // The void ratio 2 is the low end of this curve, which starts at 6. The range 2 to 6 quoted by
  // the cases on initial void ratios depends on it.
  p.MaterialCurve[2][kVoidRatio][3] = 2, p.MaterialCurve[2][kEffectiveStress][3] = 5,
  p.MaterialCurve[2][kPermeability][3] = 2e-6f;
}

// Gives InputDataWarnings the form of function that ExpectCases takes.
std::vector<Finding> Warnings(const ProblemData& p, const SourceLines* lines) {
  return InputDataWarnings(p, lines);
}

// Lines of the quiet cell: 1 title, 2 execution option, 3 foundation, 5 layer, 6 and 10
// materials (points 7-9 and 11-13), 15 first fill, 16 print time 1, 17 desiccation (17 print
// time 2 when there is one), 30 the last line.
TEST(InputDataWarningsTest, OneCasePerWarning) {
  // The unchanged cell must be free of warnings first. Otherwise the totals in the table could not
  // be put down to the change of each case.
  auto quiet = NewProblem();
  MakeQuietCell(*quiet);
  EXPECT_TRUE(InputDataWarnings(*quiet).empty());
  // Where the count is 0, one slip may raise further warnings and only the named one is judged.
  // The jump case expects 2: a permeability of 0.5 at point 2 is more than ten times both
  // neighbours, and it also rises from 0.001 while the void ratio falls. Limits that only touch
  // count as well: a shrinkage limit of 1.5 is reported against a desiccation limit of 1.5.
  ExpectCases(
      {
          {"print times not increasing",
           [](ProblemData& p) {
             p.NumScheduleRows = 3;
             // Element 0 is a filler, as the columns count from 1. The day count 300 comes after
             // the 365 of print time 1, so the times run backwards.
             p.FillSchedule[3] = {0, 300, 0, 30, 6, 1};
           },
           FindingKind::kPrintTimesNotIncreasing, 17,
           "print time 2: the day count 300 is not after print time 1's 365"},
          {"falling stress", [](ProblemData& p) { p.MaterialCurve[1][kEffectiveStress][3] = 0.5f; },
           FindingKind::kFallingStress, 9,
           "compressible foundation material 1 (identification 1): point 3: the effective stress "
           "falls from 1 to 0.5 while the void ratio falls from 0.9 to 0.7",
           0},
          {"stress that stays", [](ProblemData& p) { p.MaterialCurve[1][kEffectiveStress][3] = 1; },
           FindingKind::kFallingStress, 9,
           "compressible foundation material 1 (identification 1): point 3: the effective stress "
           "stays at 1 while the void ratio falls from 0.9 to 0.7",
           0},
          {"void ratio not falling", [](ProblemData& p) { p.MaterialCurve[1][kVoidRatio][3] = 1; },
           FindingKind::kVoidRatioNotFalling, 9,
           "compressible foundation material 1 (identification 1): point 3: the void ratio rises "
           "from 0.9 to 1 while the effective stress rises from 1 to 5",
           0},
          {"permeability not falling",
           [](ProblemData& p) { p.MaterialCurve[1][kPermeability][3] = 6e-6f; },
           FindingKind::kPermeabilityNotFalling, 9,
           "compressible foundation material 1 (identification 1): point 3: the permeability "
           "rises from 0.000005 to 0.000006 while the void ratio falls from 0.9 to 0.7"},
          {"a jump", [](ProblemData& p) { p.MaterialCurve[2][kPermeability][2] = 0.5f; },
           FindingKind::kValueJump, 12,
           "dredged fill material 1 (identification 2): point 2: the permeability 0.5 is more "
           "than ten times off its neighbours (0.001 and 0.000002)",
           2},
          {"secondary compression without Ca/Cc",
           [](ProblemData& p) {
             // The warning needs both values: a pressure of 0.35 has secondary compression
             // simulated, and a Ca/Cc of 0 gives it nothing to work with. The line is that of the
             // material, not of the pressure.
             p.IncompFoundation[kSecondaryCompressionPressure] = 0.35f,
             p.Material[1][kSecondaryRatio] = 0;
           },
           FindingKind::kSecondaryWithoutCaCc, 6,
           "compressible foundation material 1 (identification 1): secondary compression is "
           "simulated but Ca/Cc is 0"},
          {"specific gravity typed without its point",
           [](ProblemData& p) { p.Material[1][kSpecificGravity] = 27; },
           FindingKind::kImplausibleGravity, 6,
           "compressible foundation material 1 (identification 1): the specific gravity 27 lies "
           "outside 2.0 to 3.0, where the solids of soils lie (2.65 to 2.75 for most)"},
          {"organic soil's gravity", [](ProblemData& p) { p.Material[2][kSpecificGravity] = 1.9f; },
           FindingKind::kImplausibleGravity, 10,
           "dredged fill material 1 (identification 2): the specific gravity 1.9 lies outside 2.0 "
           "to 3.0, where the solids of soils lie (2.65 to 2.75 for most)"},
          {"saturation as a percentage",
           [](ProblemData& p) { p.SaturationAtDesiccationLimit = 90; }, FindingKind::kAboveOne, 30,
           "desiccation: the saturation at the desiccation limit 90 is above 1: it is a decimal "
           "share (0.9 for 90 %)"},
          {"drainage efficiency", [](ProblemData& p) { p.DrainageEfficiency = 1.5f; },
           FindingKind::kAboveOne, 17,
           "desiccation: the surface drainage efficiency 1.5 is above 1: it is a decimal share "
           "(0.9 for 90 %)"},
          {"shrinkage at the desiccation limit", [](ProblemData& p) { p.ShrinkageLimit = 1.5f; },
           FindingKind::kShrinkageAboveLimit, 17,
           "desiccation: the shrinkage limit 1.5 is not below the desiccation limit 1.5: drying "
           "shrinks the fill from the one down to the other"},
          {"initial void ratio above the curve",
           [](ProblemData& p) { p.FillSchedule[1][kFillVoidRatio] = 7; },
           FindingKind::kVoidRatioOffCurve, 15,
           "first dredged fill layer: the initial void ratio 7 lies outside the curve of dredged "
           "fill material 1 (2 to 6)"},
          {"new fill's void ratio left at 0",
           [](ProblemData& p) {
             // The check refuses only a negative void ratio here, so 0 passes it, and this warning
             // is what catches a field left blank. Identification 2 belongs to dredged fill
             // material 1, whose curve runs from 2 to 6.
             p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = 0,
             p.FillSchedule[2][kFillMaterial] = 2, p.FillSchedule[2][kFillSubLayers] = 4;
           },
           FindingKind::kVoidRatioOffCurve, 16,
           "print time 1: the new fill's initial void ratio 0 lies outside the curve of dredged "
           "fill material 1 (2 to 6)"},
          // Fewer than three points are a curve like any other.
          {"two points",
           [](ProblemData& p) {
             // With the counts back at 2 the third points are no longer part of the curves. The
             // case states only that no jump is reported; its count of 0 leaves other warnings
             // open.
             p.Material[1][kCurvePointCount] = p.Material[2][kCurvePointCount] = 2;
           },
           FindingKind::kValueJump, 0, "", 0},
      },
      MakeQuietCell, false, Warnings);
}

// Gives ScreenRuleFindings the form of function that ExpectCases takes.
std::vector<Finding> ScreenRules(const ProblemData& p, const SourceLines* lines) {
  return ScreenRuleFindings(p, lines);
}

// Rules a screen enforces beyond the check: each an error that says which screen refuses it.
TEST(ScreenRuleFindingsTest, OneCasePerRule) {
  // The unchanged cell must break no screen rule, so that each finding in the table comes from the
  // change of its case.
  auto quiet = NewProblem();
  MakeQuietCell(*quiet);
  EXPECT_TRUE(ScreenRuleFindings(*quiet).empty());
  // Only the screen rules run here, so a value that would also fail the check or raise a warning
  // adds nothing to the totals. A wrong material is reported in two ways: if another material has
  // the identification, the sentence names that one, as with 2 for a foundation layer; if none has
  // it, as with 7, the sentence ends there.
  ExpectCases(
      {
          {"continuation option", [](ProblemData& p) { p.ContinuationOption = 3; },
           FindingKind::kContinuationOption, 1,
           "the continuation option 3 is not 1 (do not save output) or 2 (save it), the options "
           "under Problem Description"},
          {"execution option never chosen", [](ProblemData& p) { p.ExecutionOption = 0; },
           FindingKind::kExecutionOption, 2,
           "the execution option 0 is not 1, 2 or 3, the options under Program Execution Data"},
          {"incompressible foundation permeability 0",
           [](ProblemData& p) { p.IncompFoundation[kFoundationPermeability] = 0; },
           FindingKind::kFoundationZero, 3,
           "incompressible foundation: the permeability 0 is not greater than 0; the screen under "
           "Incompressible Foundation Material Properties refuses it"},
          {"foundation layer naming a dredged fill material",
           [](ProblemData& p) { p.FoundationLayer[1][kLayerMaterial] = 2; },
           FindingKind::kLayerNotFoundation, 5,
           "foundation layer 1: material identification 2 is not a compressible foundation "
           "material's but dredged fill material 1's; the screen under Compressible Foundation "
           "Layers refuses it"},
          {"foundation layer naming no material",
           [](ProblemData& p) { p.FoundationLayer[1][kLayerMaterial] = 7; },
           FindingKind::kLayerNotFoundation, 5,
           "foundation layer 1: material identification 7 is not a compressible foundation "
           "material's; the screen under Compressible Foundation Layers refuses it"},
          {"duplicate identification",
           [](ProblemData& p) {
             // The first fill must follow the material to identification 1. Left at 2 it would
             // name no material at all and add a kFirstNotFill finding to the single one expected.
             p.Material[2][kMaterialId] = 1, p.FillSchedule[1][kFillMaterial] = 1;
           },
           FindingKind::kDuplicateMaterial, 10,
           "dredged fill material 1 (identification 1): compressible foundation material 1 has "
           "the same identification; the screen under Number and Properties of Compressible "
           "Foundation and Dredged Fill Materials refuses it"},
          {"first fill naming a foundation material",
           [](ProblemData& p) { p.FillSchedule[1][kFillMaterial] = 1; }, FindingKind::kFirstNotFill,
           15,
           "first dredged fill layer: material identification 1 is not a dredged fill material's "
           "but compressible foundation material 1's; the screen under Properties of First "
           "Dredged Fill Layer refuses it"},
          {"new fill naming no material",
           [](ProblemData& p) {
             // The cell knows only the identifications 1 and 2, so 4 names nothing. The positive
             // thickness is what makes print time 1 have a new fill whose material is looked up.
             p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = 5,
             p.FillSchedule[2][kFillMaterial] = 4, p.FillSchedule[2][kFillSubLayers] = 4;
           },
           FindingKind::kNewFillNotFill, 16,
           "print time 1, new fill: material identification 4 is not a dredged fill material's; "
           "the screen under Print Times and New Dredged Fill Layers refuses it"},
          {"print option", [](ProblemData& p) { p.FillSchedule[2][kPrintOption] = 0; },
           FindingKind::kPrintOption, 16,
           "print time 1: the print option 0 is not 1, 2 or 3, the options the screen under "
           "Print Times and New Dredged Fill Layers offers"},
      },
      MakeQuietCell, false, ScreenRules);
  // VARDELO still opens and saves such a problem: the completeness check passes.
  quiet->FoundationLayer[1][kLayerMaterial] = 2;
  // An identification of 2 is whole and greater than 0, which satisfies the check. Whether it
  // belongs to a foundation material is asked by ScreenRuleFindings alone, so moving that rule
  // into the check would make such a file fail here.
  EXPECT_TRUE(CheckFindings(*quiet, CheckMode::kFull).empty());
}

// Joins the check, the screen rules and the warnings of a restart problem into one list, in that
// order. A case's count therefore covers all three: its change must not set off anything in the
// other two either.
std::vector<Finding> RestartCheckAndWarnings(const ProblemData& p, const SourceLines* lines) {
  std::vector<Finding> all = CheckRestartFindings(p, lines);
  // The returned vector lives until the loop ends, so its findings can be moved out one by one.
  for (Finding& f : RestartScreenRuleFindings(p, lines)) all.push_back(std::move(f));
  for (Finding& f : RestartWarnings(p, lines)) all.push_back(std::move(f));
  return all;
}

// RESTARTA's lines: 2 counts, 3 the material, 4-6 its points, 7 and 8 print times 1 and 2.
TEST(RestartFindingsTest, TheMaterialAndPrintTimeTestsAndWarnings) {
  // A restart problem uses the same schedule rows as a full one: row 2 is print time 1 and row 3
  // is print time 2. Its layers and materials are counted by NumNewFillLayers and
  // NumNewFillMaterials instead.
  auto problem = NewProblem();
  MakeTestCellARestart(*problem);
  EXPECT_TRUE(RestartCheckAndWarnings(*problem, nullptr).empty());
  ExpectCases(
      {
          {"specific gravity", [](ProblemData& p) { p.Material[1][kSpecificGravity] = 0; },
           FindingKind::kSpecificGravity, 3,
           "dredged fill material 1 (identification 3): the specific gravity 0 is not greater than "
           "0"},
          {"month", [](ProblemData& p) { p.FillSchedule[3][kDesiccationMonth] = 13; },
           FindingKind::kPrintMonth, 8, "print time 2: month 13 is not between 1 and 12"},
          {"sub-layers", [](ProblemData& p) { p.FillSchedule[2][kFillSubLayers] = 0; },
           FindingKind::kNewFillSubLayers, 7,
           "print time 1: the new fill's number of sub-layers 0 is not greater than 0"},
          {"too many layers", [](ProblemData& p) { p.NumNewFillLayers = 100; },
           FindingKind::kScheduleRowCount, 0,
           "the number of new dredged fill layers 100 is not within 0..99", 0},
          {"print times", [](ProblemData& p) { p.FillSchedule[3][kPrintTime] = 300; },
           FindingKind::kPrintTimesNotIncreasing, 8,
           "print time 2: the day count 300 is not after print time 1's 400"},
          {"no new layer", [](ProblemData& p) { p.NumNewFillLayers = 0; },
           FindingKind::kNewFillLayerCount, 2,
           "there is no new dredged fill layer; the screen under Print Times and New Dredged "
           "Fill Layers refuses 0"},
          {"duplicate",
           [](ProblemData& p) {
             p.NumNewFillMaterials = 2;
             // The whole row is copied, identification 3 included; that is the duplicate.
             p.Material[2] = p.Material[1];
             // The curve is stored apart from the row, by material, column and point, with columns
             // counted from 1. Without the copy material 2 would have a point count but not the
             // points to go with it, and more than one finding could follow.
             for (int col = 1; col <= kCurveColumns; ++col)
               p.MaterialCurve[2][col] = p.MaterialCurve[1][col];
           },
           FindingKind::kDuplicateMaterial, 7,
           "dredged fill material 2 (identification 3): dredged fill material 1 has the same "
           "identification; the screen under Number of New Dredged Fill Materials refuses it"},
          // A new layer may name a material of the continued run.
          {"material of the earlier run",
           [](ProblemData& p) { p.FillSchedule[2][kFillMaterial] = 1; },
           FindingKind::kNewFillNotFill, 0, "", 0},
      },
      MakeTestCellARestart, true, RestartCheckAndWarnings);
}

// Tests the curve rules on bare tables, without a problem or a file. Each case lists every finding
// expected, so an empty list means that the curve must pass in silence.
TEST(CurveWarningsTest, TablesOfPoints) {
  struct Case {
    const char* name;
    std::vector<CurvePoint> points;  // stress, void ratio, permeability
    // Kind and point number, counted from 1, in the order CurveWarnings returns them; the vectors
    // are compared whole, so order matters.
    std::vector<std::pair<FindingKind, int>> found;
  };
  // A curve may be listed from either end; what counts is that stress and permeability move the
  // right way against the void ratio. Equal neighbours are reported like a wrong direction. An end
  // point is measured against the step before it: from point 2 to 3 the permeability falls from
  // 3e-4 to 1e-4, so about 3e-5 would continue it and 3e-7 is some 100 times off. The stress goes
  // from 1 to 10 in the same step, so 100 would continue it and 10000 is a jump.
  const Case cases[] = {
      {"falling", {{.1f, 3, 1e-3f}, {1, 2, 1e-4f}, {10, 1, 1e-5f}}, {}},
      {"listed from the high stress end", {{10, 1, 1e-5f}, {1, 2, 1e-4f}, {.1f, 3, 1e-3f}}, {}},
      {"no points", {}, {}},
      {"one point", {{1, 2, 3}}, {}},
      {"two points", {{.01f, 6, 1e-3f}, {1, 3, 1e-5f}}, {}},
      {"repeated stress",
       {{.1f, 3, 1e-3f}, {.1f, 2, 1e-4f}, {10, 1, 1e-5f}},
       {{FindingKind::kFallingStress, 2}}},
      {"repeated void ratio",
       {{.1f, 3, 1e-3f}, {1, 3, 1e-4f}, {10, 1, 1e-5f}},
       {{FindingKind::kVoidRatioNotFalling, 2}}},
      {"a falling stress in a curve listed from the high stress end",
       {{10, 1, 1e-5f}, {1, 2, 1e-4f}, {2, 3, 1e-3f}},
       {{FindingKind::kFallingStress, 3}}},
      {"constant permeability",
       {{.1f, 3, 1e-3f}, {1, 2, 1e-3f}, {10, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 2}}},
      {"a permeability typed without its exponent",
       {{.1f, 3, 1e-3f}, {1, 2, 2e-4f}, {10, 1.5f, 5}, {20, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 3}, {FindingKind::kValueJump, 3}}},
      {"a zero between two values",
       {{.1f, 3, 1e-3f}, {0, 2, 1e-4f}, {10, 1, 1e-5f}},
       {{FindingKind::kFallingStress, 2}, {FindingKind::kValueJump, 2}}},
      {"a last permeability 100 times too small",
       {{.1f, 3, 1e-3f}, {1, 2.5f, 3e-4f}, {10, 2, 1e-4f}, {100, 1.5f, 3e-7f}},
       {{FindingKind::kValueJump, 4}}},
      {"a last stress 100 times too large",
       {{.1f, 3, 1e-3f}, {1, 2.5f, 3e-4f}, {10, 2, 1e-4f}, {10000, 1.5f, 3e-5f}},
       {{FindingKind::kValueJump, 4}}},
      // At the loose end the stress is often a token value near 0: only its permeability counts.
      {"a first stress far below the slope",
       {{.0001f, 3, 1e-3f}, {1, 2.5f, 3e-4f}, {10, 2, 1e-4f}, {100, 1.5f, 3e-5f}},
       {}},
      {"end points of three-point curves are not judged",
       {{.001f, 30, 1}, {1, 2, 1e-4f}, {10, 1, 1e-8f}},
       {}},
      {"negative values are the check's",
       {{.1f, 3, 1e-3f}, {1, 2, -1}, {10, 1, 1e-5f}},
       {{FindingKind::kPermeabilityNotFalling, 3}}},
  };
  for (const Case& c : cases) {
    // Only kind and point are kept for the comparison; the sentences are tested separately below
    // the loop.
    std::vector<std::pair<FindingKind, int>> found;
    for (const CurveFinding& f : CurveWarnings(c.points)) found.emplace_back(f.kind, f.point);
    EXPECT_EQ(found, c.found) << c.name;
  }
  // The falling stress the issue met: the void ratio fell, so the stress is at fault.
  const std::vector<CurveFinding> slip =
      CurveWarnings(std::vector<CurvePoint>{{.01f, 5, 1e-3f},
                                            {1, 4.4f, 3e-4f},
                                            {3, 4.1f, 1e-4f},
                                            {10, 3.8f, 5e-5f},
                                            {.48f, 2.8f, 1e-5f}});
  // Stops the test before slip[0] would index an empty vector.
  ASSERT_FALSE(slip.empty());
  // Only the first finding is compared, because a stress that drops from 10 to 0.48 may raise
  // others as well. The sentence has to blame the stress and give the void ratio as the evidence.
  EXPECT_EQ(slip[0].sentence,
            "point 5: the effective stress falls from 10 to 0.48 while the void ratio falls from "
            "3.8 to 2.8");
  // The same curve as in the table, now for its wording: an end point has a single neighbour, so
  // the sentence refers to the slope of points 2 and 3 instead of to neighbours.
  const std::vector<CurveFinding> last = CurveWarnings(std::vector<CurvePoint>{
      {.1f, 3, 1e-3f}, {1, 2.5f, 3e-4f}, {10, 2, 1e-4f}, {100, 1.5f, 3e-7f}});
  ASSERT_EQ(last.size(), 1u);
  EXPECT_EQ(last[0].sentence,
            "point 4: the permeability 0.0000003 is more than ten times off the slope of points 2 "
            "and 3");
}

// Checks that a value is traced to the physical line it was read from, even if the line breaks are
// not where the writer puts them, and that a text that cannot be read reports its line and reason.
TEST(SourceLinesTest, ValuesOnOtherLinesAndTheFailureLine) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  // The 0 makes the read fail its check although the text itself can be read to the end. So every
  // value gets a line, and exactly one finding is there to carry one.
  problem->FoundationLayer[1][kLayerSubLayers] = 0;
  std::string text = FormatDataFile(*problem).value;
  // The layer's sub-layers moved to a line of their own: every later line moves down by one.
  const std::string layer = " 104  20  1  0 \r\n";
  // If the writer's spacing changes, the test stops here; std::string::replace would throw on a
  // position of npos.
  ASSERT_NE(text.find(layer), std::string::npos);
  text.replace(text.find(layer), layer.size(), " 104  20  1\n 0 \r\n");
  auto read = NewProblem();
  SourceLines lines(*read);
  EXPECT_FALSE(ReadDataText(*read, text, &lines).ok());
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[1][kLayerMaterial]), 5);
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[1][kLayerSubLayers]), 6);
  EXPECT_EQ(lines.LineOf(*read, &read->MaxDryingDepth), 29);
  EXPECT_EQ(lines.LineOf(*read, &read->NumFillMaterials), 4);
  EXPECT_EQ(lines.LineOf(*read, &read->FoundationLayer[2][kLayerThickness]), 0) << "never read";
  // A copy of the problem finds the same lines.
  auto copy = std::make_unique<ProblemData>(*read);
  // A field is looked up by its place within the problem passed along with it, not by its bare
  // address. The two arguments must therefore belong together: the copy with a field of the copy.
  EXPECT_EQ(lines.LineOf(*copy, &copy->FoundationLayer[1][kLayerSubLayers]), 6);
  const std::vector<Finding> found = CheckFindings(*read, CheckMode::kFull, &lines);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].line, 6);
  // A value that fails the check is not a reading failure, so this stays 0 although the read
  // returned an error.
  EXPECT_EQ(lines.failureLine(), 0);

  SourceLines failed(*read);
  EXPECT_FALSE(ReadDataText(*read, " 100 'T'  1  1\r\n 101  1 \r 102  abc", &failed).ok());
  EXPECT_EQ(failed.failureLine(), 3) << "a lone CR ends a line too";
  EXPECT_EQ(failed.failure(), "\"abc\" is not a number");
}

// One planted slip each in TEST CELL A's file: the first finding names the line of the slip
// (the count's line for a count), before whatever follows from it.
TEST(ReadingFindingsTest, OnePlantedSlipEach) {
  // The slips are made in the text, since a problem in memory has no running numbers or commas to
  // get wrong. One good file serves as the base of all cases.
  auto cell = NewProblem();
  MakeTestCellA(*cell);
  const std::string text = FormatDataFile(*cell).value;
  // Returns a copy of the file with the first occurrence of `from` replaced; the shared text stays
  // as it is. A string that is not found is reported and the copy returned unchanged, because an
  // ASSERT cannot be used in a function that returns a value.
  auto replaced = [&text](const std::string& from, const std::string& to) {
    std::string t = text;
    const size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) t.replace(at, from.size(), to);
    return t;
  };
  auto lineOf = [&text](int line) {  // physical line `line` with its line end
    size_t at = 0;
    for (int i = 1; i < line; ++i) at = text.find('\n', at) + 1;
    // The length includes the line feed, so a line can be doubled or removed without joining its
    // neighbours.
    return text.substr(at, text.find('\n', at) + 1 - at);
  };
  struct Case {
    const char* name;
    // The whole text of the file with its one slip.
    std::string file;
    FindingKind kind;
    int line;
    const char* sentence;
  };
  const Case cases[] = {
      {"a line repeated", replaced(lineOf(8), lineOf(8) + lineOf(8)), FindingKind::kRunningNumber,
       9, "running number 107 where 108 belongs: a line repeated or inserted?"},
      {"a line lost", replaced(lineOf(8), ""), FindingKind::kRunningNumber, 8,
       "running number 108 where 107 belongs: a line lost?"},
      {"one foundation layer too many", replaced(" 103  1  1  1 ", " 103  2  1  1 "),
       FindingKind::kCountOutOfStep, 4,
       "the number of compressible foundation layers 2 does not fit the lines after it: at line "
       "6 a value stands where running number 106 belongs (is the count one too many or too "
       "few?)"},
      {"one foundation layer too few", replaced(" 103  1  1  1 ", " 103  0  1  1 "),
       FindingKind::kCountOutOfStep, 4,
       "the number of compressible foundation layers 0 does not fit the lines after it: at line "
       "6 running number 105 stands where a value belongs (is the count one too many or too "
       "few?)"},
      {"one point too many", replaced(" 108  2  2.65  .04  .15  2 ", " 108  2  2.65  .04  .15  3 "),
       FindingKind::kCountOutOfStep, 9,
       "the number of points 3 of dredged fill material 1 does not fit the lines after it: at "
       "line 13 running number 112 stands where a value belongs (is the count one too many or "
       "too few?)"},
      {"one point too few", replaced(" 105  1  2.7  .04  .15  2 ", " 105  1  2.7  .04  .15  1 "),
       FindingKind::kCountOutOfStep, 6,
       "the number of points 1 of compressible foundation material 1 does not fit the lines "
       "after it: at line 9 running number 108 stands where a value belongs (is the count one "
       "too many or too few?)"},
      {"one print time too many", replaced(" 111  2 ", " 111  3 "), FindingKind::kCountOutOfStep,
       12,
       "the count of the first dredged fill layer and the print times 3 does not fit the lines "
       "after it: at line 16 running number 115 stands where a value belongs (is the count one "
       "too many or too few?)"},
      {"a decimal comma", replaced("62.4", "62,4"), FindingKind::kDecimalComma, 3,
       "\"62,4\" has a decimal comma: the file takes it as two values, 62 and 4 (write a point: "
       "values are separated by blanks)"},
  };
  for (const Case& c : cases) {
    auto read = NewProblem();
    SourceLines lines(*read);
    // The result is ignored: these files are out of step and may fail anywhere. What counts is
    // what `lines` noted on the way, which is all ReadingFindings gets.
    ReadDataText(*read, c.file, &lines);
    const std::vector<Finding> found = ReadingFindings(lines);
    ASSERT_FALSE(found.empty()) << c.name;
    // Only the first finding is compared, as one slip can put everything after it out of step. The
    // cause has to come before its consequences.
    EXPECT_EQ(found[0].kind, c.kind) << c.name;
    EXPECT_EQ(found[0].line, c.line) << c.name;
    EXPECT_EQ(found[0].sentence, c.sentence) << c.name;
  }
  // A file in step, with a value moved to a line of its own, notes nothing.
  auto read = NewProblem();
  SourceLines lines(*read);
  // The running numbers decide whether a file is in step, not the line breaks, so a value that
  // wraps onto its own line is accepted.
  ASSERT_TRUE(ReadDataText(*read, replaced(" 104  20  1  4 ", " 104  20  1\r\n 4 "), &lines).ok());
  EXPECT_TRUE(ReadingFindings(lines).empty());

  // The title line is line 1, also when its codes are missing.
  SourceLines title(*read);
  EXPECT_FALSE(ReadDataText(*read, replaced("'TEST CELL A'  1  1", "'TEST CELL A'"), &title).ok());
  EXPECT_EQ(title.failureLine(), 1);
  EXPECT_EQ(title.failure(), "the title line has no file kind code");
}

TEST(ShownValueTest, Forms) {
  // A float is shown with as few digits as identify it: .04f is not exactly 0.04 but must read so.
  // Very small values get an exponent, and the values that are not finite have words of their own.
  const std::pair<float, const char*> cases[] = {
      {0, "0"},         {.04f, "0.04"}, {-.5f, "-0.5"}, {365.5f, "365.5"},
      {1e-8f, "1E-08"}, {12, "12"},     {NAN, "NaN"},   {-INFINITY, "-infinity"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(ShownValue(value), text);
}

}  // namespace
}  // namespace data

namespace data {
namespace {

// Sends generated problems and restarts through check, screen rules, writer and reader. It catches
// a disagreement between these parts that the fixed sample problems do not happen to touch.
TEST(RandomProblemsTest, PassTheCheckAndReadBackAsWritten) {
  auto problem = testing::NewProblem();
  auto again = testing::NewProblem();
  // The seeds are fixed, so a failure comes back on each run and the seed in the message is enough
  // to repeat it.
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    MakeRandomProblem(*problem, seed);
    EXPECT_TRUE(CheckFindings(*problem, CheckMode::kFull).empty()) << "seed " << seed;
    EXPECT_TRUE(ScreenRuleFindings(*problem).empty()) << "seed " << seed;
    const std::string text = FormatDataFile(*problem).value;
    // An empty text means that the problem could not be written; comparing it further would say
    // nothing about the reader.
    ASSERT_FALSE(text.empty()) << "seed " << seed;
    ASSERT_TRUE(ReadDataText(*again, text).ok()) << "seed " << seed;
    // The second writing must match the first character by character. A value that is lost,
    // shifted or rounded on the way in or out shows up as a difference.
    EXPECT_EQ(FormatDataFile(*again).value, text) << "seed " << seed;

    // The restart goes through the same steps in the same two objects. `again` still holds the
    // full problem read above, so the reader has to replace everything that a restart file
    // contains.
    MakeRandomRestart(*problem, seed);
    EXPECT_TRUE(CheckRestartFindings(*problem).empty()) << "seed " << seed;
    EXPECT_TRUE(RestartScreenRuleFindings(*problem).empty()) << "seed " << seed;
    const std::string restart = FormatRestartFile(*problem).value;
    ASSERT_TRUE(ReadRestartText(*again, restart).ok()) << "seed " << seed;
    EXPECT_EQ(FormatRestartFile(*again).value, restart) << "seed " << seed;
  }
  // Both objects carry leftovers of the loop at this point, so they can only be equal if the
  // generator sets or clears all that the comparison looks at.
  MakeRandomProblem(*problem, 7);
  MakeRandomProblem(*again, 7);
  EXPECT_TRUE(*problem == *again) << "a seed gives one problem";
}

}  // namespace
}  // namespace data
