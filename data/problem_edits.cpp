/*
 * Moves, clears and counts entries of the problem's tables in place. A material row and its curve
 * travel together because erasing and inserting are built from CopyMaterial and ClearMaterial,
 * which ignore positions outside 1..30. The material counts are read but not changed here, so
 * adjusting them is left to the caller.
 */
#include "data/problem_edits.h"

#include <algorithm>

namespace data {
namespace {

bool InTable(int c) { return c >= 1 && c <= kMaxMaterials; }

}  // namespace

int MaterialPosition(const ProblemData& pd) {
  return std::clamp<int>(pd.CurrentItem, 1, kMaxMaterials);
}

int MaterialsInUse(const ProblemData& pd) {
  // A restart's new fill materials sit in rows 1 onward; the counts of the
  // first run are not part of a restart.
  int rows = pd.RestartMode == 1 ? pd.NumNewFillMaterials : MaterialRowCount(pd);
  // A negative sum ends as 0: -4 + 1 gives -3, then 0.
  return std::clamp(rows, 0, kMaxMaterials);
}

void CopyMaterial(ProblemData& pd, int from, int to) {
  if (!InTable(from) || !InTable(to)) return;
  pd.Material[to] = pd.Material[from];
  pd.MaterialCurve[to] = pd.MaterialCurve[from];
}

void ClearMaterial(ProblemData& pd, int c) {
  if (!InTable(c)) return;
  pd.Material[c] = {};
  pd.MaterialCurve[c] = {};
}

void EraseMaterial(ProblemData& pd, int s, int last) {
  if (!InTable(s)) return;
  last = std::min(last, kMaxMaterials);
  // Going upward reads each row before it is overwritten.
  for (int c = s; c < last; ++c) CopyMaterial(pd, c + 1, c);
  if (last >= s) ClearMaterial(pd, last);
}

void InsertFoundationMaterials(ProblemData& pd, int foundation, int fill, int count) {
  for (int j = 1; j <= count; ++j) {
    int slot = foundation + j;
    if (!InTable(slot)) return;
    // Highest row first, so that no material is overwritten before it has moved. With foundation
    // 2, fill 2 and j = 1, row 4 goes to 5 and row 3 to 4, then row 3 is cleared. When the start
    // is cut to 29, what stood in row 30 is lost.
    for (int c = std::min(foundation + fill + j - 1, kMaxMaterials - 1); c >= slot; --c)
      CopyMaterial(pd, c, c + 1);
    ClearMaterial(pd, slot);
  }
}

bool EmptyCurvePoint(const ProblemData& pd, int c, int p) {
  const auto& curve = pd.MaterialCurve[c];
  return curve[kVoidRatio][p] == 0 && curve[kEffectiveStress][p] == 0 &&
         curve[kPermeability][p] == 0;
}

int CountCurvePoints(ProblemData& pd, int c, int last) {
  c = std::clamp(c, 1, kMaxMaterials);
  last = std::clamp(last, 0, kMaxPoints);
  for (int p = 1; p <= last; ++p) {
    if (EmptyCurvePoint(pd, c, p)) {
      pd.Material[c][kCurvePointCount] = static_cast<float>(p - 1);
      // This is the empty point itself, one more than the count just stored.
      return p;
    }
  }
  pd.Material[c][kCurvePointCount] = static_cast<float>(last);
  return last;
}

void SetSubLayers(ProblemData& pd, float subLayers) {
  const int layers = std::min<int>(pd.NumFoundationLayers, kMaxFoundationLayers);
  for (int i = 1; i <= layers; ++i) pd.FoundationLayer[i][kLayerSubLayers] = subLayers;
  // Row 1 is set whatever its thickness and whatever NumScheduleRows says.
  pd.FillSchedule[1][kFillSubLayers] = subLayers;
  const int rows = std::min<int>(pd.NumScheduleRows, kMaxScheduleRows);
  for (int k = 2; k <= rows; ++k) {
    if (pd.FillSchedule[k][kFillThickness] > 0) pd.FillSchedule[k][kFillSubLayers] = subLayers;
  }
}

}  // namespace data
