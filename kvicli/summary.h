#pragma once
// `kvi show`: the problem as a readable summary for a reviewer without VARDELO at hand, and as
// the text git compares (a textconv driver): every line starts with the line of the file its
// values came from, and tables have fixed column widths, so that one changed value is one
// changed line.

#include <string>
#include <string_view>

#include "data/problem_data.h"
#include "data/source_lines.h"
#include "kvicli/problem_json.h"

namespace kvi {

// Title, options, each material with its curve as a small table, layers, schedule and climate
// (restart data: the new materials and layers). Loops stop at the tables' capacities. With
// `lines` (where the problem was read from) each line begins with the file line of its values;
// when that read stopped early, the summary stops at the first value it did not reach.
std::string ProblemSummary(const data::ProblemData& problem, DataKind kind,
                           const data::SourceLines* lines = nullptr);

// The lines of `text` from line `first` (1-based) to the end, each after its number, made
// printable: what a summary cut short could not show.
std::string RawLinesFrom(std::string_view text, int first);

}  // namespace kvi
