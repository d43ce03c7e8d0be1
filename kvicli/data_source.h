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
#include "system/status.h"

namespace kvi {

// The name of standard input: "-" on the command line.
inline constexpr const char* kStdinName = "-";

// How findings and messages name an input: "<stdin>" for "-", else the name as given.
std::string InputName(const std::string& name);

// Reads the whole of `source` into `text`: standard input `in` when `source` is "-", a pipe or
// terminal named by a path (/dev/stdin, a FIFO) as a stream, else the file of that name. Either
// way more than data::kMaxDataFileBytes is refused (as soon as it is seen, without reading on),
// with the reason in the result. Every input of kvi is read here.
sys::Status ReadSource(const std::string& source, std::istream& in, std::string& text);

// Why a data file was not read whole.
enum class LoadCode {
  kUnreadable = 1,  // the file cannot be opened or read
  kMalformed,       // the text is not a data file: LoadedFile::line says where it stops
};

struct LoadedFile {
  // Ok when every value was read (the check may still fail); else coded LoadCode, its message
  // saying why.
  sys::Status status;
  DataKind kind = DataKind::kInputData;
  int line = 0;  // where a malformed text stops
  std::unique_ptr<data::ProblemData> problem;
  std::unique_ptr<data::SourceLines> lines;
  std::string text;  // the file's bytes, as read
};

// Reads the data file `name` ("-": from `in`).
LoadedFile LoadDataFile(const std::string& name, std::istream& in);
// The same into `file`, reusing its problem, lines and text from the file before (a batch).
void LoadDataFile(const std::string& name, std::istream& in, LoadedFile& file);

// Reads the data file at `path`, never standard input ("-" is a file of that name).
LoadedFile LoadDataFile(const std::string& path);

// What the reading noted (a decimal comma, lines out of step), then of a file read whole the
// completeness check's errors, the rules the screens enforce, and the warnings (unless
// `warnings` is false: a report that neither prints nor counts them skips their making).
std::vector<data::Finding> FindingsOf(const LoadedFile& file, bool warnings = true);

}  // namespace kvi
