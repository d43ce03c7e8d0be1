/*
 * Checks the table edits on small problems whose materials can be told apart by number. Numbered
 * gives a material and its curve the same mark, and Ids compares the two again after an edit, so a
 * curve left behind by its material fails the test. Other tests drive counts and positions past
 * the table ends to show that they are cut there.
 */
#include "data/problem_edits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace data {
namespace {

// Materials 1..n numbered 10, 20, ..., each with its number as the stress of point 1.
std::unique_ptr<ProblemData> Numbered(int n) {
  // On the heap because of the size of ProblemData; make_unique also zeroes it, so positions
  // beyond n count as empty.
  auto pd = std::make_unique<ProblemData>();
  for (int c = 1; c <= n; ++c) {
    pd->Material[c][kMaterialId] = static_cast<float>(10 * c);
    pd->MaterialCurve[c][kEffectiveStress][1] = static_cast<float>(10 * c);
  }
  return pd;
}

// The identification numbers of positions 1..n, checked against the curves they carry.
std::vector<float> Ids(const ProblemData& pd, int n) {
  std::vector<float> ids;
  for (int c = 1; c <= n; ++c) {
    // An expectation rather than an assertion, so that the list is still completed and the caller
    // can compare all n numbers.
    EXPECT_EQ(pd.MaterialCurve[c][kEffectiveStress][1], pd.Material[c][kMaterialId])
        << "the curve moves with its material, position " << c;
    ids.push_back(pd.Material[c][kMaterialId]);
  }
  return ids;
}

TEST(EraseMaterialTest, LaterMaterialsMoveDownWithTheirCurves) {
  struct Case {
    int s, last;
    std::vector<float> ids;  // positions 1..5 afterwards
  };
  // In the case {2, 3}, material 30 moves to position 2 and position 3 is cleared, while 40 and 50
  // stay where they are because they lie after `last`.
  const Case cases[] = {
      {1, 5, {20, 30, 40, 50, 0}},    {3, 5, {10, 20, 40, 50, 0}},
      {5, 5, {10, 20, 30, 40, 0}},    {2, 3, {10, 30, 0, 40, 50}},  // only up to `last`
      {4, 3, {10, 20, 30, 40, 50}},                                 // `last` before s: nothing
      {0, 5, {10, 20, 30, 40, 50}},                                 // outside the table: nothing
      {31, 40, {10, 20, 30, 40, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("erase " + std::to_string(c.s) + " of " + std::to_string(c.last));
    auto pd = Numbered(5);
    EraseMaterial(*pd, c.s, c.last);
    EXPECT_EQ(Ids(*pd, 5), c.ids);
  }
}

TEST(EraseMaterialTest, StaysInsideTheTable) {
  auto pd = Numbered(kMaxMaterials);
  // With s equal to last there is nothing to move up, so the row is only cleared.
  EraseMaterial(*pd, 30, 30);
  EXPECT_EQ(pd->Material[30][kMaterialId], 0);
  // The 40 is cut to 30, so row 29 takes the values of row 30, which the first erase left empty.
  // Row 28 lies before s and keeps 280.
  EraseMaterial(*pd, 29, 40);
  EXPECT_EQ(pd->Material[29][kMaterialId], 0);
  EXPECT_EQ(pd->Material[28][kMaterialId], 280);
  EXPECT_EQ(pd->Material[0], (std::array<float, kMaterialColumns + 1>{})) << "row 0 untouched";
}

TEST(InsertFoundationMaterialsTest, OpensEmptyPositionsBeforeTheFill) {
  struct Case {
    int foundation, fill, count;
    std::vector<float> ids;  // positions 1..6 afterwards
  };
  // In {2, 2, 1}, 40 moves to position 5 and 30 to position 4 before position 3 is cleared. With
  // no foundation materials the gap opens at position 1, and with no fill there is nothing to
  // move.
  const Case cases[] = {
      {2, 2, 1, {10, 20, 0, 30, 40, 0}}, {2, 2, 2, {10, 20, 0, 0, 30, 40}},
      {0, 3, 1, {0, 10, 20, 30, 0, 0}},  {4, 0, 2, {10, 20, 30, 40, 0, 0}},
      {2, 2, 0, {10, 20, 30, 40, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " after " + std::to_string(c.foundation));
    auto pd = Numbered(4);
    InsertFoundationMaterials(*pd, c.foundation, c.fill, c.count);
    EXPECT_EQ(Ids(*pd, 6), c.ids);
  }
}

TEST(InsertFoundationMaterialsTest, NothingMovesBeyondTheTable) {
  auto pd = Numbered(kMaxMaterials);
  // 27 + 5 is already more than the table holds. The first three rounds clear positions 28, 29 and
  // 30, pushing their old materials out at the end; the fourth would need position 31 and returns.
  InsertFoundationMaterials(*pd, 27, 5, 4);
  EXPECT_EQ(pd->Material[27][kMaterialId], 270);
  EXPECT_EQ(pd->Material[28][kMaterialId], 0);
  EXPECT_EQ(pd->Material[30][kMaterialId], 0);
  EXPECT_EQ(pd->Material[0][kMaterialId], 0) << "row 0 untouched";
}

TEST(CountCurvePointsTest, StopsAtTheFirstEmptyPoint) {
  auto pd = std::make_unique<ProblemData>();
  struct Case {
    int filledTo, gapAt, last;
    int stop;
    float count;
  };
  // The cases with 29 and 30 filled points both stop at 30 and differ only in the count, 29
  // against 30, so the return value alone does not tell whether the last point is empty. A gap at
  // 5 hides the filled points after it, and a last of 99 is cut to 60.
  const Case cases[] = {
      {0, 0, 30, 1, 0},    {12, 0, 30, 13, 12}, {29, 0, 30, 30, 29}, {30, 0, 30, 30, 30},
      {60, 0, 60, 60, 60}, {60, 5, 60, 5, 4},   {40, 0, 60, 41, 40}, {60, 0, 99, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.filledTo) + " gap " + std::to_string(c.gapAt));
    *pd = {};
    // One value other than 0 is enough to make a point count as filled.
    for (int p = 1; p <= c.filledTo; ++p) pd->MaterialCurve[7][kEffectiveStress][p] = 1;
    if (c.gapAt) pd->MaterialCurve[7][kEffectiveStress][c.gapAt] = 0;
    EXPECT_EQ(CountCurvePoints(*pd, 7, c.last), c.stop);
    EXPECT_EQ(pd->Material[7][kCurvePointCount], c.count);
  }
}

TEST(CountCurvePointsTest, AnyOfTheThreeValuesFillsAPoint) {
  // Each quantity is set alone in a fresh problem, so the test fails if EmptyCurvePoint leaves one
  // of the three out. Point 2 is empty, hence a stop at 2 with a count of 1.
  for (int quantity : {kVoidRatio, kEffectiveStress, kPermeability}) {
    SCOPED_TRACE(quantity);
    auto pd = std::make_unique<ProblemData>();
    pd->MaterialCurve[3][quantity][1] = 0.5f;
    EXPECT_EQ(CountCurvePoints(*pd, 3, 30), 2);
    EXPECT_EQ(pd->Material[3][kCurvePointCount], 1);
  }
}

TEST(MaterialPositionTest, StaysInsideTheTable) {
  auto pd = std::make_unique<ProblemData>();
  struct Case {
    int16_t item;
    int position;
  };
  // Both ends are tested on the limit and just outside it.
  for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{1, 1}, Case{30, 30}, Case{31, 30}}) {
    pd->CurrentItem = c.item;
    EXPECT_EQ(MaterialPosition(*pd), c.position) << c.item;
  }
}

TEST(MaterialsInUseTest, TheCountsOrARestartsNewMaterials) {
  struct Case {
    int16_t restart, foundation, fill, newFill;
    int inUse;
  };
  // Without a restart the new fill count, 9 in the first case, plays no part. With one, the 2 and
  // 3 of the first run are ignored. 20 + 20 is cut to 30, and -4 + 1 is raised to 0.
  const Case cases[] = {
      {0, 2, 3, 9, 5}, {0, 20, 20, 0, 30}, {0, -4, 1, 0, 0},
      {1, 2, 3, 4, 4}, {1, 2, 3, 40, 30},  {1, 2, 3, -1, 0},
  };
  for (const Case& c : cases) {
    auto pd = std::make_unique<ProblemData>();
    pd->RestartMode = c.restart;
    pd->NumFoundationMaterials = c.foundation;
    pd->NumFillMaterials = c.fill;
    pd->NumNewFillMaterials = c.newFill;
    EXPECT_EQ(MaterialsInUse(*pd), c.inUse)
        << c.restart << " " << c.foundation << " " << c.fill << " " << c.newFill;
  }
}

TEST(SetSubLayersTest, EveryLayerInUseThatPlacesFill) {
  auto pd = std::make_unique<ProblemData>();
  pd->NumFoundationLayers = 2;
  pd->NumScheduleRows = 4;
  pd->FillSchedule[2][kFillThickness] = 1.5f;  // print time 1 places fill
  pd->FillSchedule[3][kFillThickness] = 0;     // print time 2 does not
  pd->FillSchedule[4][kFillThickness] = 2;
  pd->FillSchedule[5][kFillThickness] = 3;  // beyond the rows in use
  SetSubLayers(*pd, 6);
  EXPECT_EQ(pd->FoundationLayer[1][kLayerSubLayers], 6);
  EXPECT_EQ(pd->FoundationLayer[2][kLayerSubLayers], 6);
  EXPECT_EQ(pd->FoundationLayer[3][kLayerSubLayers], 0);
  // Row 1 gets its 6 although its thickness was left at 0, because the first fill layer is set
  // without that check. Row 5 has a thickness but lies after the four rows in use.
  const float expected[] = {0, 6, 6, 0, 6, 0};  // rows 0..5
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(pd->FillSchedule[k][kFillSubLayers], expected[k]) << k;
}

TEST(SetSubLayersTest, CountsBeyondTheTablesStopAtTheirEnd) {
  auto pd = std::make_unique<ProblemData>();
  // Both tables end at row 100; without the cut, the loops would write outside the arrays.
  pd->NumFoundationLayers = 500;
  pd->NumScheduleRows = 500;
  for (auto& row : pd->FillSchedule) row[kFillThickness] = 1;
  SetSubLayers(*pd, 4);
  EXPECT_EQ(pd->FoundationLayer[kMaxFoundationLayers][kLayerSubLayers], 4);
  EXPECT_EQ(pd->FillSchedule[kMaxScheduleRows][kFillSubLayers], 4);
}

}  // namespace
}  // namespace data
