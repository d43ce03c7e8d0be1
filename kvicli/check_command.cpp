// kvi check and kvi show.

#include <algorithm>
#include <ostream>

#include "data/mervalo_file.h"
#include "kvicli/commands.h"
#include "kvicli/data_source.h"
#include "kvicli/report.h"
#include "kvicli/summary.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

// True when a data file that failed is a MERVALO file by its extension, or one that is not a
// data file at all reads as a MERVALO file.
bool LooksLikeMervalo(const std::string& name, const LoadedFile& file) {
  const std::string& text = file.text;
  std::string extension = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  if (extension == ".MER") return true;
  if (!file.status.Is(LoadCode::kMalformed)) return false;
  auto problem = std::make_unique<data::ProblemData>();
  const sys::Status converted = data::ConvertMervaloText(*problem, text);
  return converted.ok() || converted.Is(data::FileCode::kDataIncorrect);
}

}  // namespace

int CheckCommand(const Arguments& args, Io& io) {
  if (args.operands.empty()) return UsageError(io, "check", "no file given");
  ReportOptions options{args.flags.count("--quiet") > 0, args.flags.count("--strict") > 0};
  if (const auto format = args.values.find("--format"); format != args.values.end()) {
    if (format->second == "json") {
      options.format = ReportFormat::kJson;
    } else if (format->second == "github") {
      options.format = ReportFormat::kGithub;
    } else if (format->second != "text") {
      return UsageError(io, "check", "--format takes text, json or github");
    }
  }
  Report report(io.out, io.err, options);
  int status = kExitOk;
  // Quiet and not strict, warnings are neither reported nor counted: not made at all.
  const bool warnings = !options.quiet || options.strict;
  LoadedFile file;
  for (const std::string& operand : args.operands) {
    const std::string name = InputName(operand);
    LoadDataFile(operand, io.in, file);
    bool passed = true;
    if (file.status.Is(LoadCode::kUnreadable)) {
      report.Unreadable(name, file.status.message());
      status = kExitTrouble;
      continue;
    }
    if (file.status.Is(LoadCode::kMalformed)) {
      // What the reading noted comes first: a slip before the line the read stopped at.
      std::vector<data::Finding> findings = FindingsOf(file);
      findings.push_back(
          {data::Severity::kError, {}, {}, 0, 0, file.line, file.status.message(), {}});
      passed = report.File(name, std::move(findings));
    } else {
      passed = report.File(name, FindingsOf(file, warnings));
    }
    if (passed) continue;
    status = std::max(status, kExitFailed);
    if (LooksLikeMervalo(operand, file)) {
      report.Note(name, "a MERVALO data file? Convert it with: kvi convert --sub-layers N " +
                            operand + " NEW.KVI");
    }
  }
  report.Finish();
  return status;
}

int ShowCommand(const Arguments& args, Io& io) {
  if (args.operands.size() != 1) return UsageError(io, "show", "give one file");
  const std::string name = InputName(args.operands[0]);
  const LoadedFile file = LoadDataFile(args.operands[0], io.in);
  if (file.status.Is(LoadCode::kUnreadable)) {
    io.err << FindingLine(name, 0, true, file.status.message()) << '\n';
    return kExitTrouble;
  }
  io.out << ProblemSummary(*file.problem, file.kind, file.lines.get());
  if (file.status.Is(LoadCode::kMalformed)) {
    // Shown, not refused: a diff of two versions must not stop at a file kvi cannot read whole.
    io.out << FindingLine(name, file.line, true, file.status.message()) << '\n';
    io.out << RawLinesFrom(file.text, file.line);
  }
  return kExitOk;
}

}  // namespace kvi
