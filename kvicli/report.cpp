#include "kvicli/report.h"

#include <algorithm>

#include "system/printable_text.h"

namespace kvi {

std::string FindingLine(const std::string& name, int line, bool error, const std::string& text) {
  std::string s = sys::Printable(name);
  if (line > 0) s += ":" + std::to_string(line);
  s += error ? ": error: " : ": warning: ";
  s += sys::Printable(text);
  return s;
}

void PrintFindings(std::ostream& out, const std::string& name,
                   const std::vector<data::Finding>& findings) {
  for (const data::Finding& f : findings) {
    out << FindingLine(name, f.line, f.severity == data::Severity::kError, f.sentence) << '\n';
  }
}

void SortByLine(std::vector<data::Finding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
    const int la = a.line > 0 ? a.line : INT32_MAX, lb = b.line > 0 ? b.line : INT32_MAX;
    return la < lb;
  });
}

bool ReportFindings(std::ostream& out, const std::string& name, std::vector<data::Finding> findings,
                    const ReportOptions& options) {
  SortByLine(findings);
  int errors = 0, warnings = 0;
  for (const data::Finding& f : findings) {
    const bool error = f.severity == data::Severity::kError;
    (error ? errors : warnings) += 1;
    if (!error && options.quiet && !options.strict) continue;
    out << FindingLine(name, f.line, error, f.sentence) << '\n';
  }
  const bool passed = errors == 0 && !(options.strict && warnings > 0);
  if (passed && !options.quiet) {
    out << sys::Printable(name) << ": ok";
    if (warnings > 0) out << " (" << warnings << (warnings == 1 ? " warning)" : " warnings)");
    out << '\n';
  }
  return passed;
}

}  // namespace kvi
