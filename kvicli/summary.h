#pragma once
// `kvi show`: the problem as a readable summary for a reviewer without VARDELO at hand.

#include <string>

#include "data/problem_data.h"
#include "kvicli/problem_json.h"

namespace kvi {

// Title, options, each material with its curve as a small table, layers, schedule and climate
// (restart data: the new materials and layers). Loops stop at the tables' capacities.
std::string ProblemSummary(const data::ProblemData& problem, DataKind kind);

}  // namespace kvi
