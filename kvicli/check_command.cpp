// kvi check and kvi show.

#include <ostream>

#include "kvicli/commands.h"
#include "kvicli/data_source.h"
#include "kvicli/report.h"
#include "kvicli/summary.h"

namespace kvi {

int CheckCommand(const Arguments& args, Io& io) {
  if (args.operands.empty()) return UsageError(io, "check", "no file given");
  const ReportOptions options{args.flags.count("--quiet") > 0, args.flags.count("--strict") > 0};
  int status = kExitOk;
  LoadedFile file;
  std::string text;
  for (const std::string& name : args.operands) {
    LoadDataFile(name, file, text);
    switch (file.status) {
      case LoadedFile::Status::kUnreadable:
        io.err << FindingLine(name, 0, true, file.message) << '\n';
        status = kExitTrouble;
        break;
      case LoadedFile::Status::kMalformed:
        // What the reading noted comes first: a slip before the line the read stopped at.
        PrintFindings(io.out, name, FindingsOf(file));
        io.out << FindingLine(name, file.line, true, file.message) << '\n';
        status = std::max(status, kExitFailed);
        break;
      case LoadedFile::Status::kRead:
        if (!ReportFindings(io.out, name, FindingsOf(file, !options.quiet || options.strict),
                            options)) {
          status = std::max(status, kExitFailed);
        }
        break;
    }
  }
  return status;
}

int ShowCommand(const Arguments& args, Io& io) {
  if (args.operands.size() != 1) return UsageError(io, "show", "give one file");
  const std::string& name = args.operands[0];
  const LoadedFile file = LoadDataFile(name);
  if (file.status != LoadedFile::Status::kRead) {
    io.err << FindingLine(name, file.line, true, file.message) << '\n';
    return file.status == LoadedFile::Status::kUnreadable ? kExitTrouble : kExitFailed;
  }
  io.out << ProblemSummary(*file.problem, file.kind);
  return kExitOk;
}

}  // namespace kvi
