#pragma once

#include "data/problem_data.h"

namespace data {

// The two modes of the completeness check.
enum class CheckMode {
  kFull = 0,              // every test (used when writing and reading input data files)
  kWithoutSubLayers = 1,  // without the number-of-sub-layers tests (used by the conversion)
};

// Runs every completeness test on `problem`, in order, none stopping the others. True when all
// pass, false when any fails; it never says which (CheckFindings in diagnostics.h does, and this
// is built on it). A count beyond its table's capacity (or negative) also fails, and no test then
// looks outside a table.
bool CheckProblemData(const ProblemData& problem, CheckMode mode);

// The same check with the result variable of the file dialog: sets `result` to 2 when any test
// fails and never to anything else; `mode` 0 is the full check, any other value the reduced one.
void CheckProblemData(const ProblemData& problem, float& result, float mode);

}  // namespace data
