#pragma once
// Findings in the form compilers and linters use, so that editors jump to them:
// "FILE:LINE: error: sentence" (without ":LINE" when the line is not known).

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

struct ReportOptions {
  // Print failures only: errors, and warnings when they count. Quiet and not strict, the
  // warnings change neither the output nor the result, so a caller need not make them.
  bool quiet = false;
  bool strict = false;  // warnings count as failures
};

// Prints the findings of file `name` in the order of its lines, then "NAME: ok" (with the number
// of warnings) when it passed and `quiet` is off. Returns true when it passed.
bool ReportFindings(std::ostream& out, const std::string& name, std::vector<data::Finding> findings,
                    const ReportOptions& options);

}  // namespace kvi
