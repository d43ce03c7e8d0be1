// kvi json, kvi from-json and kvi convert.

#include <charconv>
#include <istream>
#include <ostream>

#include "data/data_file.h"
#include "data/file_io.h"
#include "data/mervalo_file.h"
#include "data/problem_edits.h"
#include "data/restart_file.h"
#include "kvicli/commands.h"
#include "kvicli/data_source.h"
#include "kvicli/report.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

// The errors and warnings of input data about to be written (or just refused).
std::vector<data::Finding> InputFindings(const data::ProblemData& pd, data::CheckMode mode,
                                         const data::SourceLines* lines) {
  std::vector<data::Finding> all = data::CheckFindings(pd, mode, lines);
  for (data::Finding& w : data::InputDataWarnings(pd, lines)) all.push_back(std::move(w));
  return all;
}

// Writes input data at `path` through VARDELO's writer and check, printing the findings under
// `name` as check prints them. Returns the exit status.
int WriteInputData(Io& io, data::ProblemData& pd, const std::string& path, const std::string& name,
                   const data::SourceLines* lines) {
  const data::FileResult written = data::WriteDataFile(pd, path);
  if (written.ok()) {
    PrintFindings(io.out, name, data::InputDataWarnings(pd, lines));
    return kExitOk;
  }
  if (!written.dataIncorrect) {
    io.err << FindingLine(path, 0, true, written.reason) << '\n';
    return kExitTrouble;
  }
  if (data::CheckFindings(pd, data::CheckMode::kFull).empty()) {
    // Refused before the check: a count beyond a table or a value that is not finite.
    io.out << FindingLine(name, 0, true, written.reason) << '\n';
  } else {
    ReportFindings(io.out, name, InputFindings(pd, data::CheckMode::kFull, lines), {});
  }
  return kExitFailed;
}

}  // namespace

int JsonCommand(const Arguments& args, Io& io) {
  if (args.operands.size() != 1) return UsageError(io, "json", "give one file");
  const std::string& name = args.operands[0];
  LoadedFile file = LoadDataFile(name);
  if (file.status != LoadedFile::Status::kRead) {
    io.err << FindingLine(name, file.line, true, file.message) << '\n';
    return file.status == LoadedFile::Status::kUnreadable ? kExitTrouble : kExitFailed;
  }
  io.out << ProblemToJson(*file.problem, file.kind);
  return kExitOk;
}

int FromJsonCommand(const Arguments& args, Io& io) {
  if (args.operands.empty() || args.operands.size() > 2) {
    return UsageError(io, "from-json", "give the JSON file (or -) and the data file to write");
  }
  const std::string source = args.operands.size() == 2 ? args.operands[0] : "-";
  const std::string& path = args.operands.back();
  const std::string name = source == "-" ? "<stdin>" : source;
  std::string text;
  if (const data::FileResult read = ReadSource(source, io.in, text); !read.ok()) {
    io.err << FindingLine(name, 0, true, read.reason) << '\n';
    return kExitTrouble;
  }
  auto problem = std::make_unique<data::ProblemData>();
  const JsonResult parsed = ProblemFromJson(text, *problem);
  if (!parsed.ok) {
    io.out << FindingLine(name, 0, true, parsed.error) << '\n';
    return kExitFailed;
  }
  if (parsed.kind == DataKind::kInputData) return WriteInputData(io, *problem, path, name, nullptr);
  // Restart data is written without a check, as VARDELO writes it.
  const data::FileResult written = data::WriteRestartFile(*problem, path);
  if (written.ok()) return kExitOk;
  (written.dataIncorrect ? io.out : io.err) << FindingLine(path, 0, true, written.reason) << '\n';
  return written.dataIncorrect ? kExitFailed : kExitTrouble;
}

int ConvertCommand(const Arguments& args, Io& io) {
  const bool json = args.flags.count("--json") > 0;
  const size_t wanted = json ? 1 : 2;
  if (args.operands.size() != wanted) {
    return UsageError(io, "convert",
                      json ? "give the MERVALO file only: JSON goes to standard output"
                           : "give the MERVALO file and the data file to write");
  }
  int16_t subLayers = 0;
  if (const auto it = args.values.find("--sub-layers"); it != args.values.end()) {
    const std::string& v = it->second;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), subLayers);
    if (ec != std::errc() || end != v.data() + v.size() || subLayers < 1) {
      return UsageError(io, "convert", "--sub-layers takes a whole number from 1 to 32767");
    }
  }
  const std::string& name = args.operands[0];
  std::string text;
  if (const data::FileResult read = data::ReadWholeFile(name, text); !read.ok()) {
    io.err << FindingLine(name, 0, true, read.reason) << '\n';
    return kExitTrouble;
  }
  auto problem = std::make_unique<data::ProblemData>();
  data::ProblemData& pd = *problem;
  data::SourceLines lines(pd);
  const data::FileResult converted = data::ConvertMervaloText(pd, text, &lines);
  if (!converted.ok()) {
    if (converted.dataIncorrect) {
      ReportFindings(io.out, name, InputFindings(pd, data::CheckMode::kWithoutSubLayers, &lines),
                     {});
    } else {
      io.out << FindingLine(name, lines.failureLine(), true,
                            lines.failure().empty() ? converted.reason : lines.failure())
             << '\n';
    }
    return kExitFailed;
  }
  if (subLayers > 0) data::SetSubLayers(pd, static_cast<float>(subLayers));
  if (json) {
    io.out << ProblemToJson(pd, DataKind::kInputData);
    return kExitOk;
  }
  if (subLayers == 0) {
    io.err << "kvi convert: " << sys::Printable(name)
           << ": MERVALO files carry no numbers of sub-layers; give them with --sub-layers N,\n"
              "or take the problem as JSON with --json to complete it. Nothing was written.\n";
    return kExitTrouble;
  }
  return WriteInputData(io, pd, args.operands[1], name, &lines);
}

}  // namespace kvi
