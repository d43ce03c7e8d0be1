#pragma once
// A data file read as VARDELO reads it: input data or restart data, told apart by the kind code
// of the title line, with the line of every value read.

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "data/diagnostics.h"
#include "data/file_result.h"
#include "data/problem_data.h"
#include "data/source_lines.h"
#include "kvicli/problem_json.h"

namespace kvi {

// Reads the whole of `source` into `text`: standard input `in` when `source` is "-", else the
// file of that name. Either way more than data::kMaxDataFileBytes is refused (as soon as it is
// seen, without reading on), with the reason in the result.
data::FileResult ReadSource(const std::string& source, std::istream& in, std::string& text);

struct LoadedFile {
  enum class Status {
    kRead,        // every value read (the check may still fail)
    kUnreadable,  // the file cannot be opened or read: `message` says why
    kMalformed,   // the text is not a data file: `message` and `line` say where it stops
  };
  Status status = Status::kUnreadable;
  DataKind kind = DataKind::kInputData;
  std::string message;
  int line = 0;
  std::unique_ptr<data::ProblemData> problem;
  std::unique_ptr<data::SourceLines> lines;
};

// Reads the data file at `path`.
LoadedFile LoadDataFile(const std::string& path);
// The same into `file`, reusing its problem and lines (and `text`) from the file before.
void LoadDataFile(const std::string& path, LoadedFile& file, std::string& text);

// What the reading noted (a decimal comma, lines out of step), then of a file read whole the
// completeness check's errors, the rules the screens enforce, and the warnings (unless
// `warnings` is false: a report that neither prints nor counts them skips their making).
std::vector<data::Finding> FindingsOf(const LoadedFile& file, bool warnings = true);

}  // namespace kvi
