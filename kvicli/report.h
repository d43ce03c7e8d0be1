#pragma once
// Findings in the form compilers and linters use, so that editors jump to them:
// "FILE:LINE: error: sentence" (without ":LINE" when the line is not known); or as JSON, or as
// the annotations CI systems read.

#include <ostream>
#include <string>
#include <vector>

#include "data/diagnostics.h"

namespace kvi {

// One line of a report, without its line end; the name and the text are made printable.
std::string FindingLine(const std::string& name, int line, bool error, const std::string& text);

// Orders findings by their line; those of unknown lines (a problem not read from a file) keep
// their order after the known ones.
void SortByLine(std::vector<data::Finding>& findings);

// Prints every finding of file `name`, in the order given.
void PrintFindings(std::ostream& out, const std::string& name,
                   const std::vector<data::Finding>& findings);

enum class ReportFormat {
  kText,    // FILE:LINE: severity: message, and FILE: ok
  kJson,    // one array of every finding: file, line, severity, message, table, row, point
  kGithub,  // ::error file=FILE,line=LINE::message, one line per finding
};

struct ReportOptions {
  bool quiet = false;   // print failures only: errors, and warnings when they count
  bool strict = false;  // warnings count as failures
  ReportFormat format = ReportFormat::kText;
};

// Prints the findings of file `name` in the order of its lines, then "NAME: ok" (with the number
// of warnings) when it passed and `quiet` is off. Returns true when it passed.
bool ReportFindings(std::ostream& out, const std::string& name, std::vector<data::Finding> findings,
                    const ReportOptions& options);

// The report of a check of several files in one of the formats. Text and annotations are printed
// as each file is reported; the JSON array when Finish is called.
class Report {
 public:
  Report(std::ostream& out, std::ostream& err, ReportOptions options);
  // The findings of a file that was read (or stopped at a line). Returns true when it passed.
  bool File(const std::string& name, std::vector<data::Finding> findings);
  // A file that cannot be read (text: on the error stream, as a tool error).
  void Unreadable(const std::string& name, const std::string& reason);
  // A hint about a file that failed ("NAME: note: ...").
  void Note(const std::string& name, const std::string& text);
  void Finish();

 private:
  void Add(const std::string& name, const char* severity, const data::Finding* finding, int line,
           const std::string& message);
  std::ostream& out_;
  std::ostream& err_;
  ReportOptions options_;
  std::string json_;  // the array's elements so far
};

// The name of a finding's table in the JSON of the problem ("materials", "print_times", ...).
const char* TableKey(data::Table table);

}  // namespace kvi
