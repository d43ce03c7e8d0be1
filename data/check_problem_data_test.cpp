/*
 * Pins the completeness check by altering a valid example and comparing the verdict in both modes.
 * One table-driven test covers the individual rules; the later tests cover the result-variable
 * overload, a full and an empty problem, and the helpers that reset the data and fill in defaults.
 * Tables are indexed from 1, and foundation materials take the first material rows, with the fill
 * materials directly after them.
 */
#include "data/check_problem_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/sample_problems.h"
#include "data/test_support.h"

namespace data {
namespace {

using testing::NewProblem;

// One row of the table: `change` edits a freshly built example in place, and the two flags are the
// verdicts expected afterwards. A plain function pointer is enough because the lambdas capture
// nothing; one that captured would not convert.
struct Case {
  const char* name;
  void (*change)(ProblemData&);
  bool full;     // outcome of mode 0
  bool reduced;  // outcome of mode 1
};

constexpr bool kPass = true;
constexpr bool kFail = false;

TEST(CheckProblemDataTest, CasesOnTheExampleProblem) {
  // The two verdicts differ just in the rows about sub-layer counts. Some rows fix a limit from
  // both sides: month 12 passes while 0, 12.5 and 13 fail, and 60.5 points pass while 61 fail, so
  // the point count, unlike the month, need not be whole.
  const Case cases[] = {
      {"unchanged", [](ProblemData&) {}, kPass, kPass},
      {"negative void ratio A",
       [](ProblemData& p) { p.IncompFoundation[kFoundationVoidRatio] = -1; }, kFail, kFail},
      {"negative drainage C",
       [](ProblemData& p) { p.IncompFoundation[kDrainagePathLength] = -0.1f; }, kFail, kFail},
      {"negative elevations D, E",
       [](ProblemData& p) {
         // Elevations may be negative, unlike the void ratio and drainage length above: both are
         // set to -3 and must still pass.
         p.IncompFoundation[kFoundationTopElevation] = p.IncompFoundation[kWaterTableElevation] =
             -3;
       },
       kPass, kPass},
      {"unit weight 0", [](ProblemData& p) { p.IncompFoundation[kUnitWeightOfWater] = 0; }, kFail,
       kFail},
      {"negative G", [](ProblemData& p) { p.IncompFoundation[kSecondaryCompressionPressure] = -1; },
       kFail, kFail},
      {"no fill material", [](ProblemData& p) { p.NumFillMaterials = 0; }, kFail, kFail},
      {"no foundation",
       [](ProblemData& p) {
         // With no foundation materials, row 1 becomes the first fill row, so the fill material
         // and its curve have to move down from row 2. Otherwise the old foundation material would
         // be tested as fill.
         p.NumFoundationLayers = 0;
         p.NumFoundationMaterials = 0;
         p.Material[1] = p.Material[2];
         p.MaterialCurve[1] = p.MaterialCurve[2];
       },
       kPass, kPass},
      {"layer thickness 0", [](ProblemData& p) { p.FoundationLayer[1][kLayerThickness] = 0; },
       kFail, kFail},
      {"layer material 1.5", [](ProblemData& p) { p.FoundationLayer[1][kLayerMaterial] = 1.5f; },
       kFail, kFail},
      {"layer sub-layers 0", [](ProblemData& p) { p.FoundationLayer[1][kLayerSubLayers] = 0; },
       kFail, kPass},
      {"layer sub-layers 4.5", [](ProblemData& p) { p.FoundationLayer[1][kLayerSubLayers] = 4.5f; },
       kFail, kPass},
      {"material number 0", [](ProblemData& p) { p.Material[2][kMaterialId] = 0; }, kFail, kFail},
      {"specific gravity 0", [](ProblemData& p) { p.Material[1][kSpecificGravity] = 0; }, kFail,
       kFail},
      {"Ca/Cc 0", [](ProblemData& p) { p.Material[1][kSecondaryRatio] = 0; }, kFail, kFail},
      {"Cr/Cc 0", [](ProblemData& p) { p.Material[1][kRecompressionRatio] = 0; }, kFail, kFail},
      {"no points", [](ProblemData& p) { p.Material[1][kCurvePointCount] = 0; }, kFail, kFail},
      {"negative point", [](ProblemData& p) { p.MaterialCurve[2][kPermeability][2] = -1e-6f; },
       kFail, kFail},
      {"negative point beyond the count",
       [](ProblemData& p) { p.MaterialCurve[2][kPermeability][3] = -1; }, kPass, kPass},
      {"no print time", [](ProblemData& p) { p.NumScheduleRows = 1; }, kFail, kFail},
      {"first thickness 0", [](ProblemData& p) { p.FillSchedule[1][kFillThickness] = 0; }, kFail,
       kFail},
      {"desiccation start 30.5",
       [](ProblemData& p) { p.FillSchedule[1][kDesiccationPeriods] = 30.5f; }, kFail, kFail},
      {"month 0", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 0; }, kFail, kFail},
      {"month 12.5", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 12.5f; }, kFail,
       kFail},
      {"month 12", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 12; }, kPass, kPass},
      {"month 13", [](ProblemData& p) { p.FillSchedule[1][kDesiccationMonth] = 13; }, kFail, kFail},
      {"negative first void ratio", [](ProblemData& p) { p.FillSchedule[1][kFillVoidRatio] = -1; },
       kFail, kFail},
      {"first material 0", [](ProblemData& p) { p.FillSchedule[1][kFillMaterial] = 0; }, kFail,
       kFail},
      {"first sub-layers 0", [](ProblemData& p) { p.FillSchedule[1][kFillSubLayers] = 0; }, kFail,
       kPass},
      {"print time 365.5", [](ProblemData& p) { p.FillSchedule[2][kPrintTime] = 365.5f; }, kFail,
       kFail},
      {"negative new thickness", [](ProblemData& p) { p.FillSchedule[2][kFillThickness] = -1; },
       kFail, kFail},
      {"no new fill skips columns 6 to 8",
       [](ProblemData& p) {
         // The thickness stays as the example has it, with no new fill, so a void ratio of -1 and
         // a material of 0, which both fail in row 1, are not looked at here.
         p.FillSchedule[2][kFillVoidRatio] = -1, p.FillSchedule[2][kFillMaterial] = 0;
       },
       kPass, kPass},
      {"new fill without material",
       [](ProblemData& p) {
         // A positive thickness brings the fill columns into the check, so the material number
         // left unset now fails in both modes.
         p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillVoidRatio] = 5;
       },
       kFail, kFail},
      {"new fill without sub-layers",
       [](ProblemData& p) {
         p.FillSchedule[2][kFillThickness] = 1, p.FillSchedule[2][kFillMaterial] = 2;
       },
       kFail, kPass},
      {"print month 0", [](ProblemData& p) { p.FillSchedule[2][kDesiccationMonth] = 0; }, kFail,
       kFail},
      {"print desiccation 0", [](ProblemData& p) { p.FillSchedule[2][kDesiccationPeriods] = 0; },
       kFail, kFail},
      {"days per month 0", [](ProblemData& p) { p.DaysPerMonth = 0; }, kFail, kFail},
      {"shrinkage 0", [](ProblemData& p) { p.ShrinkageLimit = 0; }, kFail, kFail},
      {"negative rainfall", [](ProblemData& p) { p.Climate[kRainfall][12] = -0.1f; }, kFail, kFail},
      {"drying depth 0", [](ProblemData& p) { p.MaxDryingDepth = 0; }, kFail, kFail},
      {"saturation NaN", [](ProblemData& p) { p.SaturationAtDesiccationLimit = NAN; }, kFail,
       kFail},
      // Counts a table cannot hold fail without a test looking outside the table.
      {"101 layers", [](ProblemData& p) { p.NumFoundationLayers = 101; }, kFail, kFail},
      {"negative layers", [](ProblemData& p) { p.NumFoundationLayers = -1; }, kFail, kFail},
      {"31 materials", [](ProblemData& p) { p.NumFillMaterials = 30; }, kFail, kFail},
      {"101 schedule rows", [](ProblemData& p) { p.NumScheduleRows = 101; }, kFail, kFail},
      {"61 points", [](ProblemData& p) { p.Material[1][kCurvePointCount] = 61; }, kFail, kFail},
      {"60.5 points", [](ProblemData& p) { p.Material[1][kCurvePointCount] = 60.5f; }, kPass,
       kPass},
  };
  auto problem = NewProblem();
  for (const Case& c : cases) {
    // One object serves all the cases, so the example is rebuilt first; otherwise one case's
    // damage could decide the next one's verdict.
    MakeTestCellA(*problem);
    c.change(*problem);
    EXPECT_EQ(CheckProblemData(*problem, CheckMode::kFull), c.full) << c.name;
    EXPECT_EQ(CheckProblemData(*problem, CheckMode::kWithoutSubLayers), c.reduced) << c.name;
  }
}

// A passing check leaves the variable alone, 1 staying 1, so it does not clear an earlier failure.
// A caller wanting a fresh verdict has to zero it before the call, as is done here between steps.
TEST(CheckProblemDataTest, ResultVariableIsOnlyEverSetToTwo) {
  auto problem = NewProblem();
  MakeTestCellA(*problem);
  float result = 0;
  CheckProblemData(*problem, result, 0);
  EXPECT_EQ(result, 0);
  result = 1;
  CheckProblemData(*problem, result, 0);
  EXPECT_EQ(result, 1);
  // A single zero sub-layer count separates the modes: mode 1 leaves the result at 0, and mode 0
  // then sets it to 2.
  problem->FillSchedule[1][kFillSubLayers] = 0;
  result = 0;
  CheckProblemData(*problem, result, 1);
  EXPECT_EQ(result, 0);
  CheckProblemData(*problem, result, 0);
  EXPECT_EQ(result, 2);
}

// The capacity limits are inclusive, so tables filled to their last row pass. An emptied problem
// fails even in the reduced mode, so that failure does not depend on the sub-layer tests.
TEST(CheckProblemDataTest, FullCapacityPassesAndResetFails) {
  auto problem = NewProblem();
  FillToCapacity(*problem);
  EXPECT_EQ(CheckProblemData(*problem, CheckMode::kFull), kPass);
  ResetProblemData(*problem);
  EXPECT_EQ(CheckProblemData(*problem, CheckMode::kWithoutSubLayers), kFail);
}

TEST(ProblemDataTest, ResetClearsEverything) {
  auto problem = NewProblem();
  FillToCapacity(*problem);
  problem->DialogMode = 3;
  problem->DataFileName = "X";
  problem->KeyRestoreText = "NO ERROR";
  ResetProblemData(*problem);
  EXPECT_TRUE(*problem == ProblemData{});
  // Reads the far corner of the curve table directly, so this check does not rely on the
  // comparison operator used above.
  EXPECT_EQ(problem->MaterialCurve[30][kPermeability][60], 0);
  EXPECT_TRUE(problem->DataFileName.empty());
}

TEST(ProblemDataTest, SecondaryCompressionDefaultsCoverTheMaterialRowsOnly) {
  auto problem = NewProblem();
  problem->NumFoundationMaterials = 2;
  problem->NumFillMaterials = 1;
  ApplySecondaryCompressionDefaults(*problem);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(problem->Material[c][kSecondaryRatio], 0.04f);
    EXPECT_EQ(problem->Material[c][kRecompressionRatio], 0.15f);
  }
  // Row 4 is the first beyond the 2 + 1 materials. It has to be checked before the next call,
  // which carries on to the table's end.
  EXPECT_EQ(problem->Material[4][kSecondaryRatio], 0);
  problem->NumFillMaterials = 32000;  // beyond the table: stops at its end
  ApplySecondaryCompressionDefaults(*problem);
  EXPECT_EQ(problem->Material[30][kRecompressionRatio], 0.15f);
}

}  // namespace
}  // namespace data
