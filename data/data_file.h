#pragma once

#include <string>
#include <string_view>

#include "data/file_io.h"
#include "data/file_result.h"
#include "data/problem_data.h"
#include "data/source_lines.h"

namespace data {

// The KAVRO input data file.

// The complete text of the input data file for `problem` (CR LF line ends), as WriteDataFile
// writes it; it changes nothing. A failure of the data (FileCode::kDataIncorrect, with the
// reason) when a count exceeds its table's capacity or a value is not finite.
sys::Result<std::string> FormatDataFile(const ProblemData& problem);

// Writes `problem` as an input data file at `path`. First sets FileKind = 1, sets a
// ContinuationOption still 0 to 1 ("do not save output", what Probinfo shows for it) so that the
// file can be read back, and when SecondaryCompression = 0 applies the 0.04 and 0.15 defaults to
// every material row; these changes stay whatever the outcome. Then the file is written safely
// (see SaveFileSafely) and kept only when the full completeness check passes. Success: the file
// holds the problem. Failure (reason given): the check failed (the reason is the sentence of its
// first failing test, see diagnostics.h), a count exceeds a table, or the
// file could not be written; no new file exists and a file already at `path` is unchanged.
sys::Status WriteDataFile(ProblemData& problem, const std::string& path,
                          const SaveOptions& options = {});

// WriteDataFile for a stream instead of a file: the same changes to `problem` and the same
// check, then `text` is what the file would hold (empty on a failure, with its reason).
sys::Status WrittenDataText(ProblemData& problem, std::string& text);

// WriteDataFile with the dialog's result variable (set to 0 by the caller): 2 on any failure.
void WriteDataFile(ProblemData& problem, const std::string& path, float& result);

// Reads the input data file at `path` into `problem` (tables are not cleared first) and runs the
// full completeness check. SecondaryCompression becomes 1 when IncompFoundation(7) is not 0, else
// 0, as the problem screen derives it. Success: read and checked. kOtherKind: the file is a restart
// data file (kind code 2); only ProblemTitle and FileKind changed. Failure (reason given): the file
// cannot be opened or read, a token is not a number, a count exceeds its table, or the check
// failed; values read before the failure stay.
sys::Status ReadDataFile(ProblemData& problem, const std::string& path);

// ReadDataFile with the dialog's result variable (set to 0 by the caller): 1 or 2 as above.
void ReadDataFile(ProblemData& problem, const std::string& path, float& result);

// ReadDataFile on a file's contents already in memory; when given `lines`, it notes
// there the line of every value read and where a failed read stopped.
sys::Status ReadDataText(ProblemData& problem, std::string_view text, SourceLines* lines = nullptr);

}  // namespace data
