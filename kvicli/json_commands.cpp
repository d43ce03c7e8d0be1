// kvi json, kvi from-json and kvi convert.

#include <algorithm>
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
#include "kvicli/problem_schema.h"
#include "kvicli/report.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

// The errors and warnings of input data about to be written (or just refused).
std::vector<data::Finding> InputFindings(const data::ProblemData& pd, data::CheckMode mode,
                                         const data::SourceLines* lines) {
  // Errors come first, then the warnings, whatever their lines in the file.
  std::vector<data::Finding> all = data::CheckFindings(pd, mode, lines);
  for (data::Finding& w : data::InputDataWarnings(pd, lines)) all.push_back(std::move(w));
  return all;
}

// Writes input data at `path` ("-": standard output) through VARDELO's writer and check,
// printing the findings under `name` as check prints them (on standard error when the data goes
// to standard output). Returns the exit status.
int WriteInputData(Io& io, data::ProblemData& pd, const std::string& path, const std::string& name,
                   const data::SourceLines* lines, const data::SaveOptions& save) {
  const bool toStdout = path == kStdoutName;
  // Findings must not mix with the data, so they move to standard error when the data itself goes
  // to standard output.
  std::ostream& report = toStdout ? io.err : io.out;
  std::string text;
  const sys::Status written =
      toStdout ? data::WrittenDataText(pd, text) : data::WriteDataFile(pd, path, save);
  if (written.ok()) {
    // When a file was written, text is still empty and this prints nothing.
    io.out << text;
    PrintFindings(report, name, data::InputDataWarnings(pd, lines));
    return kExitOk;
  }
  // Failures other than incorrect data concern the target, so the message names the path and not
  // the input.
  if (!written.Is(data::FileCode::kDataIncorrect)) {
    io.err << FindingLine(path, 0, true, written.message()) << '\n';
    return kExitTrouble;
  }
  // The check runs again just to learn whether it has anything to say. If it finds nothing, the
  // writer's own message is the one explanation left.
  if (data::CheckFindings(pd, data::CheckMode::kFull).empty()) {
    // Refused before the check: a count beyond a table or a value that is not finite.
    report << FindingLine(name, 0, true, written.message()) << '\n';
  } else {
    ReportFindings(report, name, InputFindings(pd, data::CheckMode::kFull, lines), {});
  }
  return kExitFailed;
}

// Writes restart data at `path` ("-": standard output) without a check, as VARDELO writes it.
int WriteRestartData(Io& io, data::ProblemData& pd, const std::string& path,
                     const data::SaveOptions& save) {
  // Unlike input data, restart data gets no findings here: the writer's status alone decides the
  // result.
  const bool toStdout = path == kStdoutName;
  std::string text;
  const sys::Status written =
      toStdout ? data::WrittenRestartText(pd, text) : data::WriteRestartFile(pd, path, save);
  io.out << text;
  if (written.ok()) return kExitOk;
  (written.Is(data::FileCode::kDataIncorrect) && !toStdout ? io.out : io.err)
      << FindingLine(toStdout ? "<stdout>" : path, 0, true, written.message()) << '\n';
  // Incorrect data gives 1, as a failed check does; a target that cannot be written gives 2.
  return written.Is(data::FileCode::kDataIncorrect) ? kExitFailed : kExitTrouble;
}

// --force: root writes a target without any write bit, as an editor's forced write does.
// --no-sync: the file is not flushed to disk before the command ends (a batch's choice).
data::SaveOptions SaveOptionsOf(const Arguments& args) {
  // Flushing to disk is the default, and the flag takes it away.
  data::SaveOptions save;
  save.force = args.flags.count("--force") > 0;
  save.durable = args.flags.count("--no-sync") == 0;
  return save;
}

// What the data file cannot carry as the JSON gives it, changed as VARDELO's writer and reader
// would change it, each in a note for standard error ("continuation_option: 12 is not 1 or 2:
// written as 1").
std::vector<std::string> Adjusted(data::ProblemData& pd, DataKind kind) {
  std::vector<std::string> notes;
  if (pd.ContinuationOption != 1 && pd.ContinuationOption != 2) {
    notes.push_back("continuation_option: " + std::to_string(pd.ContinuationOption) +
                    " is not 1 or 2: written as 1 (do not save output in a continuation file)");
    // This value is changed in the problem itself. The notes further down leave the problem as it
    // is and just announce what will be written.
    pd.ContinuationOption = 1;
  }
  // The remaining notes concern input data, so restart data stops here.
  if (kind != DataKind::kInputData) return notes;
  // Runs ahead of the writer's check, so the count is held to the size of the table before it is
  // used as an index.
  const int materials = std::min(data::MaterialRowCount(pd), data::kMaxMaterials);
  if (pd.SecondaryCompression == 0) {
    const struct {
      int column;
      const char* key;
      float fixed;
    } kRatios[] = {{3, "ca_cc", 0.04f}, {4, "cr_cc", 0.15f}};
    for (int c = 1; c <= materials; ++c) {
      for (const auto& ratio : kRatios) {
        // Rows of the table count from 1, the paths in the notes from 0: a ca_cc of 0.05 in row 1
        // gives "materials[0].ca_cc: 0.05 written as 0.04".
        const float given = pd.Material[c][ratio.column];
        // Exact comparison works because both sides are floats: 0.04 stored as a float equals
        // 0.04f.
        if (given == ratio.fixed) continue;
        notes.push_back("materials[" + std::to_string(c - 1) + "]." + ratio.key + ": " +
                        data::ShownValue(given) + " written as " + data::ShownValue(ratio.fixed) +
                        ", as secondary_compression is 0");
      }
    }
  }
  // A material appended to the list without raising num_foundation_materials becomes a dredged
  // fill material; one that no fill layer names is worth a word.
  for (int c = pd.NumFoundationMaterials + 1; c <= materials; ++c) {
    const float id = pd.Material[c][data::kMaterialId];
    // The first row of the schedule counts whatever its thickness. Later rows count when their
    // thickness is above 0, so a row that adds no fill does not make its material a used one.
    bool named = pd.FillSchedule[1][data::kFillMaterial] == id;
    for (int k = 2; !named && k <= std::min<int>(pd.NumScheduleRows, data::kMaxScheduleRows); ++k) {
      named = pd.FillSchedule[k][data::kFillThickness] > 0 &&
              pd.FillSchedule[k][data::kFillMaterial] == id;
    }
    if (named) continue;
    notes.push_back("materials[" + std::to_string(c - 1) + "]: taken as " +
                    data::MaterialName(c, pd.NumFoundationMaterials) +
                    " (num_foundation_materials is " + std::to_string(pd.NumFoundationMaterials) +
                    "), which no fill layer names");
  }
  return notes;
}

}  // namespace

// Adjusts first and writes afterwards, so the notes stand before any finding. The null pointer for
// the lines means that findings carry no line numbers, as the problem need not come from a data
// file.
int WriteProblem(Io& io, data::ProblemData& pd, DataKind kind, const std::string& path,
                 const std::string& name, const Arguments& args) {
  // A caller that leaves the command empty gets its notes under "from-json".
  const std::string command = args.command.empty() ? "from-json" : args.command;
  for (const std::string& note : Adjusted(pd, kind)) {
    io.err << "kvi " << command << ": " << sys::Printable(name) << ": " << sys::Printable(note)
           << '\n';
  }
  return kind == DataKind::kInputData
             ? WriteInputData(io, pd, path, name, nullptr, SaveOptionsOf(args))
             : WriteRestartData(io, pd, path, SaveOptionsOf(args));
}

int JsonCommand(const Arguments& args, Io& io) {
  if (args.operands.size() != 1) return UsageError(io, "json", "give one file");
  const std::string name = InputName(args.operands[0]);
  LoadedFile file = LoadDataFile(args.operands[0], io.in);
  if (!file.status.ok()) {
    io.err << FindingLine(name, file.line, true, file.status.message()) << '\n';
    // A malformed file counts as failed and an unreadable one as trouble. A file that was read
    // whole but would fail its check is still printed as JSON, since no check is made here.
    return file.status.Is(LoadCode::kUnreadable) ? kExitTrouble : kExitFailed;
  }
  io.out << ProblemToJson(*file.problem, file.kind);
  return kExitOk;
}

int FromJsonCommand(const Arguments& args, Io& io) {
  if (args.operands.empty() || args.operands.size() > 2) {
    return UsageError(io, "from-json", "give the JSON file (or -) and the data file to write");
  }
  // With one operand, that operand is the file to write and the JSON comes from standard input:
  // `kvi from-json NEW.KVI`. This is why path is the last operand in both forms.
  const std::string source = args.operands.size() == 2 ? args.operands[0] : kStdinName;
  const std::string& path = args.operands.back();
  const std::string name = InputName(source);
  std::string text;
  if (const sys::Status read = ReadSource(source, io.in, text); !read.ok()) {
    io.err << FindingLine(name, 0, true, read.message()) << '\n';
    return kExitTrouble;
  }
  auto problem = std::make_unique<data::ProblemData>();
  // The JSON itself tells which kind of data it holds, and that kind selects the writer below.
  const sys::Result<DataKind> parsed = ProblemFromJson(text, *problem);
  if (!parsed.ok()) {
    (path == kStdoutName ? io.err : io.out)
        << FindingLine(name, 0, true, parsed.status.message()) << '\n';
    return kExitFailed;
  }
  return WriteProblem(io, *problem, parsed.value, path, name, args);
}

int ConvertCommand(const Arguments& args, Io& io) {
  const bool json = args.flags.count("--json") > 0;
  const size_t wanted = json ? 1 : 2;
  if (args.operands.size() != wanted) {
    return UsageError(io, "convert",
                      json ? "give the MERVALO file only: JSON goes to standard output"
                           : "give the MERVALO file and the data file to write");
  }
  // 0 stands for "not given", which is free for this use because the option refuses values below
  // 1.
  int16_t subLayers = 0;
  if (const auto it = args.values.find("--sub-layers"); it != args.values.end()) {
    const std::string& v = it->second;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), subLayers);
    // The whole text must be a number: "4x" stops before the end, "40000" does not fit 16 bits,
    // and "0" is below the range. All three are usage errors, found before the file is read.
    if (ec != std::errc() || end != v.data() + v.size() || subLayers < 1) {
      return UsageError(io, "convert", "--sub-layers takes a whole number from 1 to 32767");
    }
  }
  const std::string name = InputName(args.operands[0]);
  std::string text;
  if (const sys::Status read = ReadSource(args.operands[0], io.in, text); !read.ok()) {
    io.err << FindingLine(name, 0, true, read.message()) << '\n';
    return kExitTrouble;
  }
  auto problem = std::make_unique<data::ProblemData>();
  data::ProblemData& pd = *problem;
  // The lines refer to pd, so they are declared after the problem and destroyed before it.
  data::SourceLines lines(pd);
  const sys::Status converted = data::ConvertMervaloText(pd, text, &lines);
  if (!converted.ok()) {
    // json must be tested first: with --json there is just one operand, and operands[1] would be
    // out of range.
    std::ostream& report = !json && args.operands[1] == kStdoutName ? io.err : io.out;
    if (converted.Is(data::FileCode::kDataIncorrect)) {
      // Checked without the sub-layers, because a MERVALO file has none and a full check would
      // report them as errors of the file.
      ReportFindings(report, name, InputFindings(pd, data::CheckMode::kWithoutSubLayers, &lines),
                     {});
    } else {
      report << FindingLine(name, lines.failureLine(), true,
                            lines.failure().empty() ? converted.message() : lines.failure())
             << '\n';
    }
    return kExitFailed;
  }
  // Done before the JSON is printed, so --json together with --sub-layers gives a problem that is
  // already complete.
  if (subLayers > 0) data::SetSubLayers(pd, static_cast<float>(subLayers));
  if (json) {
    io.out << ProblemToJson(pd, DataKind::kInputData);
    return kExitOk;
  }
  // Asked for after the conversion, so errors in the MERVALO file are reported first, and --json
  // works without the option.
  if (subLayers == 0) {
    io.err << "kvi convert: " << sys::Printable(name)
           << ": MERVALO files carry no numbers of sub-layers; give them with --sub-layers N,\n"
              "or take the problem as JSON with --json to complete it. Nothing was written.\n";
    return kExitTrouble;
  }
  // Goes straight to WriteInputData with the lines of the MERVALO text, so that findings can point
  // into the file the user gave.
  return WriteInputData(io, pd, args.operands[1], name, &lines, SaveOptionsOf(args));
}

int SchemaCommand(const Arguments& args, Io& io) {
  if (!args.operands.empty()) return UsageError(io, "schema", "takes no file");
  io.out << ProblemSchema();
  return kExitOk;
}

}  // namespace kvi
