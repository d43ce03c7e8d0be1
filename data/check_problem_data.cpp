#include "data/check_problem_data.h"

#include <algorithm>
#include <cmath>

namespace data {
namespace {

bool Whole(float v) { return v == std::floor(v); }
bool PositiveWhole(float v) { return v > 0 && Whole(v); }
bool Month(float v) { return v >= 1 && v <= 12 && Whole(v); }

// Points a curve loop visits for a point count v: p = 1, 2, ... while p <= v.
int PointsOf(float v) { return v >= 1 ? static_cast<int>(std::min(std::floor(v), 1e6f)) : 0; }

}  // namespace

ResultCode CheckProblemData(const ProblemData& pd, CheckMode mode) {
  const bool full = mode == CheckMode::kFull;
  bool passed = true;
  auto test = [&passed](bool ok) { passed = passed && ok; };

  // The tables cannot hold more than their capacity: such a problem is not complete, and the
  // loops below stay inside the tables.
  const int layers = pd.NumFoundationLayers;
  const int materials = MaterialRowCount(pd);
  const int rows = pd.NumScheduleRows;
  test(layers >= 0 && layers <= kMaxFoundationLayers);
  test(pd.NumFoundationMaterials >= 0 && pd.NumFillMaterials >= 0 && materials <= kMaxMaterials);
  test(rows <= kMaxScheduleRows);

  for (int i = 1; i <= 3; ++i) test(pd.IncompFoundation[i] >= 0);
  test(pd.IncompFoundation[6] > 0);
  test(pd.IncompFoundation[7] >= 0);
  test(pd.NumFillMaterials > 0);

  for (int i = 1; i <= std::min(layers, kMaxFoundationLayers); ++i) {
    const auto& layer = pd.FoundationLayer[i];
    test(layer[1] > 0);
    test(PositiveWhole(layer[2]));
    if (full) test(PositiveWhole(layer[3]));
  }

  for (int c = 1; c <= std::min(materials, kMaxMaterials); ++c) {
    const auto& m = pd.Material[c];
    test(PositiveWhole(m[1]));
    test(m[2] > 0);
    test(m[3] > 0);
    test(m[4] > 0);
    test(m[5] > 0);
    const int points = PointsOf(m[5]);
    test(points <= kMaxPoints);
    const auto& curve = pd.MaterialCurve[c];
    for (int p = 1; p <= std::min(points, kMaxPoints); ++p) {
      test(curve[1][p] >= 0 && curve[2][p] >= 0 && curve[3][p] >= 0);
    }
  }

  test(rows >= 2);

  const auto& first = pd.FillSchedule[1];
  test(first[2] > 0);
  test(PositiveWhole(first[3]));
  test(Month(first[4]));
  test(first[6] >= 0);
  test(PositiveWhole(first[7]));
  if (full) test(PositiveWhole(first[8]));

  for (int k = 2; k <= std::min(rows, kMaxScheduleRows); ++k) {
    const auto& row = pd.FillSchedule[k];
    test(PositiveWhole(row[1]));
    test(row[2] >= 0);
    test(PositiveWhole(row[3]));
    test(Month(row[4]));
    if (row[2] > 0) {
      test(row[6] >= 0);
      test(PositiveWhole(row[7]));
      if (full) test(PositiveWhole(row[8]));
    }
  }

  test(pd.DesiccationLimit > 0 && pd.ShrinkageLimit > 0 && pd.DaysPerMonth > 0 &&
       pd.DrainageEfficiency > 0);
  for (int m = 1; m <= kMonths; ++m) test(pd.Climate[1][m] >= 0 && pd.Climate[2][m] >= 0);
  test(pd.EvaporationEfficiency > 0 && pd.SaturationAtDesiccationLimit > 0 &&
       pd.MaxDryingDepth > 0);

  return passed ? ResultCode::kSuccess : ResultCode::kFailure;
}

void CheckProblemData(const ProblemData& problem, float& result, float mode) {
  const CheckMode checkMode = mode == 0 ? CheckMode::kFull : CheckMode::kWithoutSubLayers;
  if (CheckProblemData(problem, checkMode) == ResultCode::kFailure) result = 2;
}

}  // namespace data
