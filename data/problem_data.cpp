/*
 * Resets a problem in full or in part and derives values from its counts and tables. Material rows
 * are computed from the two material counts, so these must be set before the secondary compression
 * defaults are applied.
 */
#include "data/problem_data.h"

#include <algorithm>
#include <utility>

namespace data {

void ResetProblemData(ProblemData& problem) { problem = ProblemData{}; }

void ResetProblemValues(ProblemData& problem) {
  ProblemData fresh;
  fresh.RestartMode = problem.RestartMode;
  fresh.DialogMode = problem.DialogMode;
  fresh.CurrentItem = problem.CurrentItem;
  fresh.DataFileName = std::move(problem.DataFileName);
  fresh.KeyRestoreText = std::move(problem.KeyRestoreText);
  // The kept values must have left problem by now, since this assignment overwrites them.
  problem = std::move(fresh);
}

void ApplySecondaryCompressionDefaults(ProblemData& problem) {
  // 20 + 20 materials are cut to 30 rows; a sum of 0 or less changes nothing.
  const int rows = std::min(MaterialRowCount(problem), kMaxMaterials);
  for (int c = 1; c <= rows; ++c) {
    problem.Material[c][kSecondaryRatio] = 0.04f;
    problem.Material[c][kRecompressionRatio] = 0.15f;
  }
}

void DeriveSecondaryCompression(ProblemData& problem) {
  problem.SecondaryCompression =
      problem.IncompFoundation[kSecondaryCompressionPressure] != 0 ? 1 : 0;
}

int MaterialRowCount(const ProblemData& problem) {
  return int{problem.NumFoundationMaterials} + int{problem.NumFillMaterials};
}

}  // namespace data
