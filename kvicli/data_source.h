#pragma once
// A data file read as VARDELO reads it: input data or restart data, told apart by the kind code
// of the title line, with the line of every value read.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "data/diagnostics.h"
#include "data/problem_data.h"
#include "data/source_lines.h"
#include "kvicli/problem_json.h"

namespace kvi {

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
  std::string text;  // the file's bytes, as read
};

// The name of standard input: "-" on the command line.
inline constexpr const char* kStdinName = "-";

// How findings and messages name an input: "<stdin>" for "-", else the name as given.
std::string InputName(const std::string& name);

// Reads the whole input `name` into `text`: the file, or `in` for "-" (a pipe or a terminal),
// within the same size limit. Every input of kvi is read here.
data::FileResult ReadInput(const std::string& name, std::istream& in, std::string& text);

// Reads the data file `name` ("-": from `in`).
LoadedFile LoadDataFile(const std::string& name, std::istream& in);

// Reads the data file at `path`, never standard input ("-" is a file of that name).
LoadedFile LoadDataFile(const std::string& path);

// The completeness check's errors, then the warnings, of a file that was read.
std::vector<data::Finding> FindingsOf(const LoadedFile& file);

}  // namespace kvi
