/*
 * Writes problem tables as numbered text lines and reads such lines back into the same tables. On
 * the writing side, LineWriter gathers everything in one string, which Formatted hands over once
 * at the end. On the reading side, free functions draw tokens from one shared TokenReader and stop
 * at the first failure, leaving the reason in the reader for ReadFailure. Both sides decide how
 * many point lines and schedule columns exist by the same tests, so a change to one side needs its
 * match on the other.
 */
#include "data/file_layout.h"

#include <cmath>
#include <utility>

#include "data/diagnostics.h"
#include "data/number_field.h"

namespace data {

void LineWriter::BeginLine() { Single(lineNumber_); }

void LineWriter::Integer(int16_t value) { AppendIntegerField(text_, value); }

// A refused value leaves a 0 in its place, so the fields after it keep their positions. The mark
// it sets is not cleared again, so one such value is enough to make Formatted fail.
void LineWriter::Single(float value) {
  if (!AppendSingleField(text_, value)) {
    finite_ = false;
    text_ += " 0 ";
  }
}

void LineWriter::EndLine() {
  text_ += "\r\n";
  lineNumber_ += 1;
}

void LineWriter::TitleLine(const std::string& title, int16_t kind, int16_t option) {
  BeginLine();
  text_ += '\'';
  text_ += title;
  text_ += "' ";
  AppendShortInteger(text_, kind);
  text_ += ' ';
  AppendShortInteger(text_, option);
  EndLine();
}

void LineWriter::MaterialBlock(const ProblemData& problem, int c) {
  BeginLine();
  for (int col = 1; col <= kMaterialColumns; ++col) Single(problem.Material[c][col]);
  EndLine();
  // The count passes through WrittenValue here just as in MaterialPointsProblem, so the earlier
  // check and this loop agree on the number of lines. A count of -1 would write no point lines,
  // which is why the counts are checked first.
  const int points = CurvePointCount(WrittenValue(problem.Material[c][kCurvePointCount]));
  for (int p = 1; p <= points; ++p) {
    BeginLine();
    for (int col = 1; col <= kCurveColumns; ++col) Single(problem.MaterialCurve[c][col][p]);
    EndLine();
  }
}

void LineWriter::ScheduleRow(const ProblemData& problem, int k) {
  const auto& row = problem.FillSchedule[k];
  BeginLine();
  for (int col = kPrintTime; col <= kPrintOption; ++col) Single(row[col]);
  // Thickness is among the five columns already written, so a reader knows from them whether three
  // more fields follow.
  if (row[kFillThickness] > 0) {
    for (int col = kFillVoidRatio; col <= kFillSubLayers; ++col) Single(row[col]);
  }
  EndLine();
}

sys::Result<std::string> LineWriter::Formatted() {
  if (!finite_)
    return sys::Result<std::string>::Failed(DataIncorrect("a value is not a finite number"));
  // The text is moved out, so call this once, after the last line.
  return sys::Result<std::string>::Of(std::move(text_));
}

int CurvePointCount(float v) {
  if (!(v >= 1)) return 0;  // also NaN
  // Tested before the conversion, because turning an infinite or huge float into an int is
  // undefined. With a capacity of 60, 2.7 gives 2 points, 60.9 gives 60 and 61 gives -1.
  if (v >= kMaxPoints + 1) return -1;
  return static_cast<int>(std::floor(v));
}

namespace {

std::string MaterialPointsProblem(const ProblemData& problem, int materials) {
  for (int c = 1; c <= materials; ++c) {
    if (CurvePointCount(WrittenValue(problem.Material[c][kCurvePointCount])) < 0) {
      return "material " + std::to_string(c) + " has more than " + std::to_string(kMaxPoints) +
             " points";
    }
  }
  return {};
}

}  // namespace

// The order matters: the material count must be known to fit before MaterialPointsProblem uses it
// to index the Material table.
std::string InputDataCountsProblem(const ProblemData& problem) {
  const int layers = problem.NumFoundationLayers;
  if (layers < 0 || layers > kMaxFoundationLayers) {
    return "the number of foundation layers is not within 0.." +
           std::to_string(kMaxFoundationLayers);
  }
  const int materials = MaterialRowCount(problem);
  // Each count is tested for a negative by itself, since a total within the limit would not reveal
  // one.
  if (problem.NumFoundationMaterials < 0 || problem.NumFillMaterials < 0 ||
      materials > kMaxMaterials) {
    return "the number of materials is not within 0.." + std::to_string(kMaxMaterials);
  }
  if (problem.NumScheduleRows < 0 || problem.NumScheduleRows > kMaxScheduleRows) {
    // The message counts print times, one fewer than rows, because the first schedule row is not a
    // print time: 100 rows hold 99 of them.
    return "the number of print times is not within 0.." + std::to_string(kMaxScheduleRows - 1);
  }
  return MaterialPointsProblem(problem, materials);
}

std::string RestartCountsProblem(const ProblemData& problem) {
  if (problem.NumNewFillMaterials < 0 || problem.NumNewFillMaterials > kMaxMaterials) {
    return "the number of new materials is not within 0.." + std::to_string(kMaxMaterials);
  }
  if (problem.NumNewFillLayers < 0 || problem.NumNewFillLayers > kMaxScheduleRows - 1) {
    return "the number of new layers is not within 0.." + std::to_string(kMaxScheduleRows - 1);
  }
  return MaterialPointsProblem(problem, problem.NumNewFillMaterials);
}

TitleOutcome ReadTitleLine(TokenReader& reader, ProblemData& problem, int16_t otherKind) {
  if (!reader.SkipLineNumber()) return TitleOutcome::kFailed;
  // Taken before RestOfLine moves the reader on, so that the failures below name the title's own
  // line.
  const int titleLine = reader.line();
  const TitleLine title = ScanTitleLine(reader.RestOfLine());
  if (title.status == TitleLine::Status::kNoQuotes) {
    reader.FailAt(titleLine, "the title line has no title between two single quotes");
    return TitleOutcome::kFailed;
  }
  problem.ProblemTitle = title.title;
  if (title.status == TitleLine::Status::kNoKind) {
    reader.FailAt(titleLine, "the title line has no file kind code");
    return TitleOutcome::kFailed;
  }
  problem.FileKind = title.kind;
  // Tested before the missing option, so a file of the other kind is recognised even when its
  // title line ends after the kind code.
  if (title.kind == otherKind) return TitleOutcome::kOtherKind;
  if (title.status == TitleLine::Status::kKindOnly) {
    reader.FailAt(titleLine, "the title line has no continuation option");
    return TitleOutcome::kFailed;
  }
  problem.ContinuationOption = title.option;
  // Both codes come from ScanTitleLine rather than from a read call of the reader, so their lines
  // are noted here.
  reader.NoteLine(&problem.FileKind);
  reader.NoteLine(&problem.ContinuationOption);
  return TitleOutcome::kRead;
}

bool ReadCurvePoints(TokenReader& reader, ProblemData& problem, int c) {
  const int points = CurvePointCount(problem.Material[c][kCurvePointCount]);
  if (points < 0) {
    return reader.Fail("a material has more than " + std::to_string(kMaxPoints) + " points");
  }
  for (int p = 1; p <= points; ++p) {
    if (!reader.SkipLineNumber()) return false;
    for (int col = 1; col <= kCurveColumns; ++col) {
      if (!reader.ReadSingle(problem.MaterialCurve[c][col][p])) return false;
    }
  }
  return true;
}

bool ReadMaterialBlock(TokenReader& reader, ProblemData& problem, int c) {
  if (!reader.SkipLineNumber()) return false;
  for (int col = 1; col <= kMaterialColumns; ++col) {
    if (!reader.ReadSingle(problem.Material[c][col])) return false;
  }
  reader.NoteCount("the number of points " + ShownValue(problem.Material[c][kCurvePointCount]) +
                   " of " + MaterialName(c, problem.NumFoundationMaterials));
  reader.BeginLoop(reader.LastCount());
  // The outcome is held until EndLoop has run, so the loop opened above is closed after a failed
  // read too.
  const bool read = ReadCurvePoints(reader, problem, c);
  reader.EndLoop();
  return read;
}

bool ReadScheduleRow(TokenReader& reader, ProblemData& problem, int k) {
  auto& row = problem.FillSchedule[k];
  if (!reader.SkipLineNumber()) return false;
  for (int col = kPrintTime; col <= kPrintOption; ++col) {
    if (!reader.ReadSingle(row[col])) return false;
  }
  // Decided by the thickness just read. Without fill, columns 6 to 8 keep what they held before.
  if (row[kFillThickness] > 0) {
    for (int col = kFillVoidRatio; col <= kFillSubLayers; ++col) {
      if (!reader.ReadSingle(row[col])) return false;
    }
  }
  return true;
}

bool ReadCount(TokenReader& reader, int16_t& target, int capacity, const char* what) {
  // Read into a local first, so `target` keeps its old value when the number is unreadable or out
  // of range.
  int16_t value = 0;
  if (!reader.ReadInteger(value)) return false;
  if (value < 0 || value > capacity) {
    return reader.Fail(std::string(what) + " " + std::to_string(value) + " is not within 0.." +
                       std::to_string(capacity));
  }
  target = value;
  reader.NoteLine(&target);
  reader.NoteCount(std::string(what) + " " + std::to_string(value));
  return true;
}

sys::Status ReadFailure(const TokenReader& reader) {
  return FileFailure(reader.reason().empty() ? "cannot read file" : reader.reason());
}

}  // namespace data
