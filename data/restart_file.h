#pragma once

#include <string>
#include <string_view>

#include "data/file_io.h"
#include "data/file_result.h"
#include "data/problem_data.h"
#include "data/source_lines.h"

namespace data {

// The restart data file: the new dredged fill materials (Material rows 1..NumNewFillMaterials)
// and layers (FillSchedule rows 2..NumNewFillLayers+1) of a continued KAVRO run.

// The complete text of the restart data file for `problem`, as WriteRestartFile writes it; it
// changes nothing. A failure of the data (FileCode::kDataIncorrect, with the reason) when a count
// exceeds its table's capacity or a value is not finite.
sys::Result<std::string> FormatRestartFile(const ProblemData& problem);

// Writes the restart part of `problem` at `path`, without a completeness check. First sets
// FileKind = 2 and a ContinuationOption still 0 to 1, so that the file can be read back. Success:
// the file holds the data. Failure (reason given): a count exceeds a table or the file could not
// be written; a file already at `path` is unchanged.
sys::Status WriteRestartFile(ProblemData& problem, const std::string& path,
                             const SaveOptions& options = {});

// WriteRestartFile for a stream instead of a file: the same changes to `problem`, then `text` is
// what the file would hold (empty on a failure, with its reason).
sys::Status WrittenRestartText(ProblemData& problem, std::string& text);

// Reads the restart data file at `path` into `problem` (no completeness check). Success: read.
// kOtherKind: the file is an input data file (kind code 1); only ProblemTitle and FileKind
// changed. Failure (reason given): the file cannot be opened or read, a token is not a number or
// a count exceeds its table; values read before the failure stay.
sys::Status ReadRestartFile(ProblemData& problem, const std::string& path);

// ReadRestartFile with the dialog's result variable (set to 0 by the caller): 1 or 2 as above.
void ReadRestartFile(ProblemData& problem, const std::string& path, float& result);

// ReadRestartFile on a file's contents already in memory; when given `lines`, it notes
// there the line of every value read and where a failed read stopped.
sys::Status ReadRestartText(ProblemData& problem, std::string_view text,
                            SourceLines* lines = nullptr);

}  // namespace data
