/*
 * Both overloads reduce the list of findings to a single verdict, with the dialog form mapping its
 * numeric mode first and then calling the other.
 */
#include "data/check_problem_data.h"

#include "data/diagnostics.h"

namespace data {

bool CheckProblemData(const ProblemData& problem, CheckMode mode) {
  return CheckFindings(problem, mode).empty();
}

void CheckProblemData(const ProblemData& problem, float& result, float mode) {
  const CheckMode checkMode = mode == 0 ? CheckMode::kFull : CheckMode::kWithoutSubLayers;
  if (!CheckProblemData(problem, checkMode)) result = 2;
}

}  // namespace data
