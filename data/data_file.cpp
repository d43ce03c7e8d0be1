/*
 * Turns a ProblemData into the numbered lines of an input data file and back. Writing and reading
 * walk the same fixed order of records, from the title through counts, layers, materials and
 * schedule to the desiccation and climate values, so a change to one side needs the same change at
 * the same place in the other. Counts precede the rows they size, and both sides loop on them. The
 * write functions adjust the problem, format it and hand out the text once the completeness check
 * has passed; the read functions store values straight into the problem and check it last.
 */
#include "data/data_file.h"

#include "data/diagnostics.h"
#include "data/file_io.h"
#include "data/file_layout.h"
#include "data/token_reader.h"

namespace data {
namespace {

// The full completeness check as a file result: a failure names the first failing test.
sys::Status CheckedData(const ProblemData& problem) {
  std::string failure = FirstCheckFailure(problem);
  return failure.empty() ? sys::Status::Ok() : DataIncorrect(std::move(failure));
}

}  // namespace

sys::Result<std::string> FormatDataFile(const ProblemData& pd) {
  // Refused before the first line is built, because the loops below use the counts as indexes into
  // tables of fixed size.
  if (std::string problem = InputDataCountsProblem(pd); !problem.empty())
    return sys::Result<std::string>::Failed(DataIncorrect(std::move(problem)));
  LineWriter out;
  out.TitleLine(pd.ProblemTitle, pd.FileKind, pd.ContinuationOption);
  out.BeginLine();
  out.Integer(pd.ExecutionOption);
  out.EndLine();
  out.BeginLine();
  for (int i = 1; i <= kIncompFoundationEntries; ++i) out.Single(pd.IncompFoundation[i]);
  out.EndLine();
  out.BeginLine();
  out.Integer(pd.NumFoundationLayers);
  out.Integer(pd.NumFoundationMaterials);
  out.Integer(pd.NumFillMaterials);
  out.EndLine();
  for (int i = 1; i <= pd.NumFoundationLayers; ++i) {
    out.BeginLine();
    for (int col = 1; col <= kFoundationLayerColumns; ++col) out.Single(pd.FoundationLayer[i][col]);
    out.EndLine();
  }
  // Foundation materials fill the first rows and dredged fill materials follow, so one loop writes
  // both kinds. With 1 of each, two blocks are written.
  const int materials = MaterialRowCount(pd);
  for (int c = 1; c <= materials; ++c) out.MaterialBlock(pd, c);
  out.BeginLine();
  out.Integer(pd.NumScheduleRows);
  out.EndLine();
  out.BeginLine();
  // Row 1 is the first fill layer, which has no print time. Its line therefore starts at the
  // thickness and carries 7 values instead of a full row's 8.
  for (int col = kFillThickness; col <= kScheduleColumns; ++col)
    out.Single(pd.FillSchedule[1][col]);
  out.EndLine();
  for (int k = 2; k <= pd.NumScheduleRows; ++k) out.ScheduleRow(pd, k);
  out.BeginLine();
  out.Single(pd.DesiccationLimit);
  out.Single(pd.ShrinkageLimit);
  out.Integer(pd.DaysPerMonth);
  out.Single(pd.DrainageEfficiency);
  out.EndLine();
  for (int m = 1; m <= kMonths; ++m) {
    out.BeginLine();
    out.Single(pd.Climate[kPanEvaporation][m]);
    out.Single(pd.Climate[kRainfall][m]);
    out.EndLine();
  }
  out.BeginLine();
  out.Single(pd.EvaporationEfficiency);
  out.Single(pd.SaturationAtDesiccationLimit);
  out.Single(pd.MaxDryingDepth);
  out.EndLine();
  return out.Formatted();
}

namespace {

// What WriteDataFile does to the problem before formatting it.
void PrepareForWriting(ProblemData& problem) {
  // These changes must come before formatting: the title line carries the kind and the
  // continuation option, and the material lines carry the two ratios.
  problem.FileKind = kInputDataKind;
  if (problem.ContinuationOption == 0) problem.ContinuationOption = 1;
  if (problem.SecondaryCompression == 0) ApplySecondaryCompressionDefaults(problem);
}

}  // namespace

sys::Status WriteDataFile(ProblemData& problem, const std::string& path,
                          const SaveOptions& options) {
  PrepareForWriting(problem);
  const sys::Result<std::string> text = FormatDataFile(problem);
  if (!text.ok()) return text.status;
  // A formatting failure has returned by now, so nothing at the path has been touched. The lambda
  // holds the problem by reference and must not outlive this call.
  return SaveFileSafely(
      path, text.value, [&problem] { return CheckedData(problem); }, options);
}

sys::Status WrittenDataText(ProblemData& problem, std::string& text) {
  PrepareForWriting(problem);
  // Emptied first, so that both failure returns leave no stale text behind.
  text.clear();
  sys::Result<std::string> formatted = FormatDataFile(problem);
  if (!formatted.ok()) return formatted.status;
  sys::Status checked = CheckedData(problem);
  if (checked.ok()) text = std::move(formatted.value);
  return checked;
}

void WriteDataFile(ProblemData& problem, const std::string& path, float& result) {
  // The call with two arguments picks the overload that returns a Status, so this does not
  // recurse.
  MergeInto(WriteDataFile(problem, path), result);
}

sys::Status ReadDataText(ProblemData& pd, std::string_view text, SourceLines* lines) {
  TokenReader in(text);
  in.TrackLines(lines);
  switch (ReadTitleLine(in, pd, kRestartDataKind)) {
    case TitleOutcome::kFailed:
      return ReadFailure(in);
    case TitleOutcome::kOtherKind:
      return OtherKind();
    case TitleOutcome::kRead:
      break;
  }
  // From here on ok carries the outcome. Once it is false, the && chains and loop conditions read
  // nothing more, which leaves the reader at the failing token for ReadFailure.
  bool ok = in.SkipLineNumber() && in.ReadInteger(pd.ExecutionOption) && in.SkipLineNumber();
  for (int i = 1; ok && i <= kIncompFoundationEntries; ++i) {
    ok = in.ReadSingle(pd.IncompFoundation[i]);
  }
  // Derived as the problem screen does, or saving the problem straight away would overwrite the
  // materials' Ca/Cc and Cr/Cc with the defaults.
  if (ok) DeriveSecondaryCompression(pd);
  ok = ok && in.SkipLineNumber() &&
       ReadCount(in, pd.NumFoundationLayers, kMaxFoundationLayers,
                 "the number of compressible foundation layers");
  // Copied now, because the next ReadCount replaces what LastCount() returns.
  const TokenReader::Count layerCount = in.LastCount();
  // The fill materials may take the rows the foundation materials leave: if the table holds 30 and
  // 1 is used, the limit is 29. The && keeps that limit from being computed after a refused
  // foundation count.
  ok = ok &&
       ReadCount(in, pd.NumFoundationMaterials, kMaxMaterials,
                 "the number of compressible foundation materials") &&
       ReadCount(in, pd.NumFillMaterials, kMaxMaterials - pd.NumFoundationMaterials,
                 "the number of dredged fill materials");
  const TokenReader::Count materialCount{"the numbers of materials " +
                                             std::to_string(pd.NumFoundationMaterials) + " and " +
                                             std::to_string(pd.NumFillMaterials),
                                         in.LastCount().line};
  // The loops say which count sized the lines, for a file whose lines fall out of step.
  in.BeginLoop(layerCount);
  for (int i = 1; ok && i <= pd.NumFoundationLayers; ++i) {
    ok = in.SkipLineNumber();
    for (int col = 1; ok && col <= kFoundationLayerColumns; ++col) {
      ok = in.ReadSingle(pd.FoundationLayer[i][col]);
    }
  }
  in.EndLoop();
  const int materials = MaterialRowCount(pd);
  in.BeginLoop(materialCount);
  for (int c = 1; ok && c <= materials; ++c) ok = ReadMaterialBlock(in, pd, c);
  in.EndLoop();
  ok = ok && in.SkipLineNumber() &&
       ReadCount(in, pd.NumScheduleRows, kMaxScheduleRows,
                 "the count of the first dredged fill layer and the print times") &&
       in.SkipLineNumber();
  for (int col = kFillThickness; ok && col <= kScheduleColumns; ++col)
    ok = in.ReadSingle(pd.FillSchedule[1][col]);
  // No other count has been read since the schedule's, so LastCount() still describes it.
  in.BeginLoop(in.LastCount());
  for (int k = 2; ok && k <= pd.NumScheduleRows; ++k) ok = ReadScheduleRow(in, pd, k);
  in.EndLoop();
  ok = ok && in.SkipLineNumber() && in.ReadSingle(pd.DesiccationLimit) &&
       in.ReadSingle(pd.ShrinkageLimit) && in.ReadInteger(pd.DaysPerMonth) &&
       in.ReadSingle(pd.DrainageEfficiency);
  for (int m = 1; ok && m <= kMonths; ++m) {
    ok = in.SkipLineNumber() && in.ReadSingle(pd.Climate[kPanEvaporation][m]) &&
         in.ReadSingle(pd.Climate[kRainfall][m]);
  }
  ok = ok && in.SkipLineNumber() && in.ReadSingle(pd.EvaporationEfficiency) &&
       in.ReadSingle(pd.SaturationAtDesiccationLimit) && in.ReadSingle(pd.MaxDryingDepth);
  if (!ok) return ReadFailure(in);
  return CheckedData(pd);
}

sys::Status ReadDataFile(ProblemData& problem, const std::string& path) {
  std::string text;
  if (sys::Status opened = ReadWholeFile(path, text); !opened.ok()) return opened;
  return ReadDataText(problem, text);
}

void ReadDataFile(ProblemData& problem, const std::string& path, float& result) {
  MergeInto(ReadDataFile(problem, path), result);
}

}  // namespace data
