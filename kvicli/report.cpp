/*
 * Turns the findings about data files into text lines, GitHub annotations or a JSON array, and
 * decides whether a file passed. For text, Report::File hands over to ReportFindings; for the
 * other formats it sorts and counts itself and sends the findings it shows through Add. Add prints
 * annotations at once but collects JSON elements in json_, so Finish has to come after the last
 * file. Errors fail a file, and warnings do so under strict.
 */
#include "kvicli/report.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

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

// The findings are taken by value, so sorting leaves the caller's list as it was.
bool ReportFindings(std::ostream& out, const std::string& name, std::vector<data::Finding> findings,
                    const ReportOptions& options) {
  SortByLine(findings);
  int errors = 0, warnings = 0;
  for (const data::Finding& f : findings) {
    const bool error = f.severity == data::Severity::kError;
    (error ? errors : warnings) += 1;
    // Skipped warnings are already counted. Under strict they are shown even when quiet, since
    // they are then the reason for the failure.
    if (!error && options.quiet && !options.strict) continue;
    out << FindingLine(name, f.line, error, f.sentence) << '\n';
  }
  // Two warnings and no error give "NAME: ok (2 warnings)"; under strict the same file fails and
  // gets no such line.
  const bool passed = errors == 0 && !(options.strict && warnings > 0);
  if (passed && !options.quiet) {
    out << sys::Printable(name) << ": ok";
    if (warnings > 0) out << " (" << warnings << (warnings == 1 ? " warning)" : " warnings)");
    out << '\n';
  }
  return passed;
}

const char* TableKey(data::Table table) {
  switch (table) {
    case data::Table::kCounts:
      return "counts";
    case data::Table::kIncompFoundation:
      return "incompressible_foundation";
    case data::Table::kFoundationLayer:
      return "foundation_layers";
    case data::Table::kMaterial:
      return "materials";
    case data::Table::kFillSchedule:
      return "fill_schedule";
    case data::Table::kDesiccation:
      return "desiccation";
    case data::Table::kClimate:
      return "climate";
  }
  // Reached just for a value outside the enumerators. With no default case above, compilers can
  // warn when a new table is not handled.
  return "counts";
}

namespace {

// Text for a GitHub workflow command: its message, or (`property`) a value of file= or line=.
std::string GithubEscaped(const std::string& text, bool property) {
  std::string out;
  for (const char c : sys::Printable(text)) {
    // The percent sign starts an escape, so it is replaced in both uses. Colon and comma delimit
    // properties and matter just there: "a,b:5%" becomes "a%2Cb%3A5%25" as a property and
    // "a,b:5%25" as a message.
    if (c == '%') {
      out += "%25";
    } else if (property && c == ':') {
      out += "%3A";
    } else if (property && c == ',') {
      out += "%2C";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// Both streams are kept as references and must outlive the report.
Report::Report(std::ostream& out, std::ostream& err, ReportOptions options)
    : out_(out), err_(err), options_(options) {}

bool Report::File(const std::string& name, std::vector<data::Finding> findings) {
  if (options_.format == ReportFormat::kText) {
    return ReportFindings(out_, name, std::move(findings), options_);
  }
  SortByLine(findings);
  int errors = 0, warnings = 0;
  for (const data::Finding& f : findings) {
    const bool error = f.severity == data::Severity::kError;
    (error ? errors : warnings) += 1;
    if (!error && options_.quiet && !options_.strict) continue;
    Add(name, error ? "error" : "warning", &f, f.line, f.sentence);
  }
  return errors == 0 && !(options_.strict && warnings > 0);
}

// Nothing is returned, so the caller has to remember the failure itself.
void Report::Unreadable(const std::string& name, const std::string& reason) {
  if (options_.format == ReportFormat::kText) {
    err_ << FindingLine(name, 0, true, reason) << '\n';
  } else {
    Add(name, "error", nullptr, 0, reason);
  }
}

// Notes appear even when quiet is set.
void Report::Note(const std::string& name, const std::string& text) {
  if (options_.format == ReportFormat::kText) {
    out_ << sys::Printable(name) << ": note: " << sys::Printable(text) << '\n';
  } else {
    Add(name, "note", nullptr, 0, text);
  }
}

void Report::Add(const std::string& name, const char* severity, const data::Finding* finding,
                 int line, const std::string& message) {
  if (options_.format == ReportFormat::kGithub) {
    // GitHub's command for this level is called "notice".
    const std::string kind = std::string(severity) == "note" ? "notice" : severity;
    out_ << "::" << kind << " file=" << GithubEscaped(name, true);
    if (line > 0) out_ << ",line=" << line;
    out_ << "::" << GithubEscaped(message, false) << '\n';
    return;
  }
  nlohmann::ordered_json element;
  // Names and messages may hold any bytes; JSON text must be UTF-8.
  element["file"] = sys::Printable(name);
  // The key stays in place with null when the line is unknown, whereas "row" and "point" are
  // dropped.
  element["line"] = line > 0 ? nlohmann::ordered_json(line) : nullptr;
  element["severity"] = severity;
  element["message"] = sys::Printable(message);
  // Null for notes and unreadable files, which belong to no table.
  if (finding) {
    element["table"] = TableKey(finding->table);
    if (finding->row > 0) element["row"] = finding->row;
    if (finding->point > 0) element["point"] = finding->point;
  }
  // The separator goes in front of an element, so json_ is empty exactly when nothing was added.
  json_ += (json_.empty() ? "\n  " : ",\n  ") + element.dump();
}

void Report::Finish() {
  // Without elements this prints "[]", so a run with no findings is still valid JSON. json_ is not
  // cleared, so a second call would print the array again.
  if (options_.format == ReportFormat::kJson)
    out_ << "[" << json_ << (json_.empty() ? "]\n" : "\n]\n");
}

}  // namespace kvi
