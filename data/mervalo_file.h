#pragma once

#include <string>
#include <string_view>

#include "data/file_result.h"
#include "data/problem_data.h"
#include "data/source_lines.h"

namespace data {

// Conversion of a data file of the older MERVALO program.

// Converts the MERVALO file at `path` into `problem`. Starts from a reset problem (the working
// values RestartMode, DialogMode, CurrentItem, DataFileName and KeyRestoreText are kept), creates
// the material rows in the order the identification numbers first appear, sets every material's
// Material(c,3) = 0.04 and Material(c,4) = 0.15, and runs the completeness check without the
// sub-layer tests. Success: converted and checked. Failure (reason given): the file cannot be
// opened or read, is a restart data file, a token is not a number, a count exceeds its table
// (more than 30 materials among them), or the check failed; values read before the failure stay.
sys::Status ConvertMervaloFile(ProblemData& problem, const std::string& path);

// ConvertMervaloFile with the dialog's result variable (set to 0 by the caller): 2 on failure.
void ConvertMervaloFile(ProblemData& problem, const std::string& path, float& result);

// ConvertMervaloFile on a file's contents already in memory; when given `lines`, it notes
// there the line of every value read and where a failed read stopped.
sys::Status ConvertMervaloText(ProblemData& problem, std::string_view text,
                               SourceLines* lines = nullptr);

}  // namespace data
