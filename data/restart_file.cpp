/*
 * Converts the restart part of a ProblemData to text and back. Text carries values by position
 * alone, so FormatRestartFile and ReadRestartText must keep one order: title line, the two counts,
 * material blocks, schedule rows. The functions that take a path add file access around the ones
 * that work on text, and failures travel up as a Status.
 */
#include "data/restart_file.h"

#include "data/file_io.h"
#include "data/file_layout.h"
#include "data/token_reader.h"

namespace data {

sys::Result<std::string> FormatRestartFile(const ProblemData& pd) {
  // The counts are checked first because the loops below use them as row limits.
  if (std::string problem = RestartCountsProblem(pd); !problem.empty())
    return sys::Result<std::string>::Failed(DataIncorrect(std::move(problem)));
  LineWriter out;
  out.TitleLine(pd.ProblemTitle, pd.FileKind, pd.ContinuationOption);
  out.BeginLine();
  out.Integer(pd.NumNewFillLayers);
  out.Integer(pd.NumNewFillMaterials);
  out.EndLine();
  for (int c = 1; c <= pd.NumNewFillMaterials; ++c) out.MaterialBlock(pd, c);
  // Layer n sits in schedule row n + 1, so two new layers are rows 2 and 3.
  for (int k = 2; k <= pd.NumNewFillLayers + 1; ++k) out.ScheduleRow(pd, k);
  return out.Formatted();
}

sys::Status WrittenRestartText(ProblemData& problem, std::string& text) {
  // Both changes come before formatting and stay in `problem` even when formatting fails.
  problem.FileKind = kRestartDataKind;
  if (problem.ContinuationOption == 0) problem.ContinuationOption = 1;
  sys::Result<std::string> formatted = FormatRestartFile(problem);
  text = std::move(formatted.value);
  return formatted.status;
}

sys::Status WriteRestartFile(ProblemData& problem, const std::string& path,
                             const SaveOptions& options) {
  std::string text;
  if (sys::Status formatted = WrittenRestartText(problem, text); !formatted.ok()) return formatted;
  return SaveFileSafely(path, text, {}, options);
}

sys::Status ReadRestartText(ProblemData& pd, std::string_view text, SourceLines* lines) {
  TokenReader in(text);
  in.TrackLines(lines);
  switch (ReadTitleLine(in, pd, kInputDataKind)) {
    case TitleOutcome::kFailed:
      return ReadFailure(in);
    case TitleOutcome::kOtherKind:
      return OtherKind();
    case TitleOutcome::kRead:
      break;
  }
  // One row fewer than the table holds, since new layers start at row 2.
  bool ok = in.SkipLineNumber() && ReadCount(in, pd.NumNewFillLayers, kMaxScheduleRows - 1,
                                             "the number of new dredged fill layers");
  // Copied now because reading the materials count replaces LastCount, and the layer loop further
  // down needs this one.
  const TokenReader::Count layerCount = in.LastCount();
  ok = ok && ReadCount(in, pd.NumNewFillMaterials, kMaxMaterials,
                       "the number of new dredged fill materials");
  in.BeginLoop(in.LastCount());
  for (int c = 1; ok && c <= pd.NumNewFillMaterials; ++c) ok = ReadMaterialBlock(in, pd, c);
  in.EndLoop();
  in.BeginLoop(layerCount);
  for (int k = 2; ok && k <= pd.NumNewFillLayers + 1; ++k) ok = ReadScheduleRow(in, pd, k);
  in.EndLoop();
  if (!ok) return ReadFailure(in);
  return sys::Status::Ok();
}

sys::Status ReadRestartFile(ProblemData& problem, const std::string& path) {
  std::string text;
  if (sys::Status opened = ReadWholeFile(path, text); !opened.ok()) return opened;
  return ReadRestartText(problem, text);
}

void ReadRestartFile(ProblemData& problem, const std::string& path, float& result) {
  MergeInto(ReadRestartFile(problem, path), result);
}

}  // namespace data
