/*
 * Converts MERVALO text into the problem tables in a single forward pass. Foundation layers, the
 * first fill and later print times all draw their rows from one MaterialRows, so foundation
 * materials come first in the table and fill materials follow. The flag `ok` carries the first
 * failure past the remaining reads, and the reader keeps its reason. Once the tables are filled,
 * defaults are applied and the completeness check decides the result.
 */
#include "data/mervalo_file.h"

#include "data/diagnostics.h"
#include "data/file_io.h"
#include "data/file_layout.h"
#include "data/token_reader.h"

namespace data {
namespace {

// The MERVALO file defines each material where it is first used; this keeps count of the
// Material rows created so far and finds identification numbers among them.
class MaterialRows {
 public:
  explicit MaterialRows(ProblemData& problem) : problem_(problem) {}

  int count() const { return count_; }

  // True when a row created so far carries identification number `id`. Only those rows are
  // searched: the rows after them are empty, and a file with many layers or print times would
  // otherwise make the search run past the table.
  bool Known(float id) const {
    for (int m = 1; m <= count_; ++m) {
      // An exact comparison of floats is enough, because both numbers were read from the same text
      // in the same way.
      if (problem_.Material[m][kMaterialId] == id) return true;
    }
    return false;
  }

  // Creates the next row; false (with a reason) when the table is full.
  bool Create(TokenReader& in, int& row) {
    if (count_ >= kMaxMaterials) {
      return in.Fail("the file defines more than " + std::to_string(kMaxMaterials) + " materials");
    }
    // Rows count from 1, so the first one created is row 1. The caller must store the
    // identification number in the new row, or Known will not find it.
    row = ++count_;
    return true;
  }

 private:
  ProblemData& problem_;
  int count_ = 0;
};

}  // namespace

sys::Status ConvertMervaloText(ProblemData& pd, std::string_view text, SourceLines* lines) {
  ResetProblemValues(pd);
  TokenReader in(text);
  in.TrackLines(lines);
  switch (ReadTitleLine(in, pd, kRestartDataKind)) {
    case TitleOutcome::kFailed:
      return ReadFailure(in);
    case TitleOutcome::kOtherKind:
      // Coded as a failure of the file and not as OtherKind, so the result variable becomes 2
      // rather than 1.
      return FileFailure("the file is a restart data file");
    case TitleOutcome::kRead:
      break;
  }
  MaterialRows rows(pd);
  // SkipLineNumber also serves to pass over an unused value. With the lines "101  1  0" and "102
  // 1", the 1 becomes ExecutionOption, the second skip drops the 0, the third drops 102, and the
  // layer count is 1.
  bool ok = in.SkipLineNumber() && in.ReadInteger(pd.ExecutionOption) && in.SkipLineNumber() &&
            in.SkipLineNumber() &&
            ReadCount(in, pd.NumFoundationLayers, kMaxFoundationLayers,
                      "the number of compressible foundation layers");
  for (int r = 1; ok && r <= pd.NumFoundationLayers; ++r) {
    auto& layer = pd.FoundationLayer[r];
    ok = in.SkipLineNumber() && in.ReadSingle(layer[kLayerMaterial]);
    if (!ok) break;
    // A material met before has its properties already, so the next line gives the thickness
    // alone.
    if (rows.Known(layer[kLayerMaterial])) {
      ok = in.SkipLineNumber() && in.ReadSingle(layer[kLayerThickness]);
      continue;
    }
    int s = 0;
    ok = rows.Create(in, s);
    if (!ok) break;
    pd.Material[s][kMaterialId] = layer[kLayerMaterial];
    // The order follows the file: "2.7  20  2" is specific gravity, layer thickness and point
    // count. The count must be stored before ReadCurvePoints uses it.
    ok = in.SkipLineNumber() && in.ReadSingle(pd.Material[s][kSpecificGravity]) &&
         in.ReadSingle(layer[kLayerThickness]) && in.ReadSingle(pd.Material[s][kCurvePointCount]) &&
         ReadCurvePoints(in, pd, s);
  }
  if (!ok) return ReadFailure(in);

  // Taken before the first fill creates its row, which would otherwise be counted as a foundation
  // material.
  pd.NumFoundationMaterials = static_cast<int16_t>(rows.count());
  int s = 0;
  // The first fill gets a new row without a search, so 30 foundation materials leave no room for
  // it and the conversion fails.
  if (!rows.Create(in, s)) return ReadFailure(in);
  auto& first = pd.FillSchedule[1];
  ok = in.SkipLineNumber() && in.ReadSingle(pd.Material[s][kSpecificGravity]) &&
       in.ReadSingle(first[kFillThickness]) && in.ReadSingle(pd.Material[s][kCurvePointCount]) &&
       in.ReadSingle(first[kFillVoidRatio]) &&
       in.ReadSingle(pd.IncompFoundation[kUnitWeightOfWater]) &&
       in.ReadSingle(first[kFillMaterial]);
  if (ok) {
    // The identification number stands last on the fill line, so it can be copied only after the
    // whole line is read.
    pd.Material[s][kMaterialId] = first[kFillMaterial];
    ok = ReadCurvePoints(in, pd, s);
  }
  ok = ok && in.SkipLineNumber();
  for (int i = kFoundationVoidRatio; ok && i <= kWaterTableElevation; ++i)
    ok = in.ReadSingle(pd.IncompFoundation[i]);

  float flag = 0;
  ok = ok && in.SkipLineNumber() && in.ReadSingle(flag) && in.SkipLineNumber();
  // Any flag but 1 puts three values ahead of the count on this line; they are read only to reach
  // it.
  if (ok && flag != 1) {
    float ignored = 0;
    ok = in.ReadSingle(ignored) && in.ReadSingle(ignored) && in.ReadSingle(ignored);
  }
  int16_t printTimes = 0;
  ok = ok && ReadCount(in, printTimes, kMaxScheduleRows - 1, "the number of print times");
  if (ok) {
    // Row 1 holds the first fill, so 1 print time makes 2 rows. The capacity given above is one
    // less than the table's, which leaves room for the added row.
    pd.NumScheduleRows = static_cast<int16_t>(printTimes + 1);
    // ReadCount noted the line for the local variable; this notes it for the field that keeps the
    // count.
    in.NoteLine(&pd.NumScheduleRows);
  }

  for (int k = 2; ok && k <= pd.NumScheduleRows; ++k) {
    auto& row = pd.FillSchedule[k];
    ok = in.SkipLineNumber();
    for (int col = kPrintTime; ok && col <= kPrintOption; ++col) ok = in.ReadSingle(row[col]);
    // A row without fill has no further lines. After a failed read, `continue` ends the loop
    // through its condition.
    if (!ok || !(row[kFillThickness] > 0)) continue;
    ok = in.SkipLineNumber() && in.ReadSingle(row[kFillMaterial]);
    if (!ok) break;
    if (rows.Known(row[kFillMaterial])) {
      ok = in.SkipLineNumber() && in.ReadSingle(row[kFillVoidRatio]);
      continue;
    }
    ok = rows.Create(in, s);
    if (!ok) break;
    pd.Material[s][kMaterialId] = row[kFillMaterial];
    // Thickness came with the print time, so this line has only three values: "2.68  1  5.5" is
    // specific gravity, point count and void ratio.
    ok = in.SkipLineNumber() && in.ReadSingle(pd.Material[s][kSpecificGravity]) &&
         in.ReadSingle(pd.Material[s][kCurvePointCount]) && in.ReadSingle(row[kFillVoidRatio]) &&
         ReadCurvePoints(in, pd, s);
  }
  if (!ok) return ReadFailure(in);

  // Covers the first fill and the new materials after it; fill that reuses a known material adds
  // nothing.
  pd.NumFillMaterials = static_cast<int16_t>(rows.count() - pd.NumFoundationMaterials);
  ApplySecondaryCompressionDefaults(pd);

  // The last three values on this line complete schedule row 1, which the loop above left out.
  ok = in.SkipLineNumber() && in.ReadSingle(pd.DesiccationLimit) &&
       in.ReadSingle(pd.ShrinkageLimit) && in.ReadInteger(pd.DaysPerMonth) &&
       in.ReadSingle(pd.DrainageEfficiency) && in.ReadSingle(first[kDesiccationPeriods]) &&
       in.ReadSingle(first[kDesiccationMonth]) && in.ReadSingle(first[kPrintOption]);
  for (int m = 1; ok && m <= kMonths; ++m) {
    ok = in.SkipLineNumber() && in.ReadSingle(pd.Climate[kPanEvaporation][m]) &&
         in.ReadSingle(pd.Climate[kRainfall][m]);
  }
  ok = ok && in.SkipLineNumber() && in.ReadSingle(pd.EvaporationEfficiency) &&
       in.ReadSingle(pd.SaturationAtDesiccationLimit) && in.ReadSingle(pd.MaxDryingDepth);
  if (!ok) return ReadFailure(in);
  // The format has no numbers of sub-layers, so a full check would reject a sound conversion.
  if (std::string failure = FirstCheckFailure(pd, CheckMode::kWithoutSubLayers); !failure.empty()) {
    return DataIncorrect(std::move(failure));
  }
  return sys::Status::Ok();
}

sys::Status ConvertMervaloFile(ProblemData& problem, const std::string& path) {
  std::string text;
  if (sys::Status opened = ReadWholeFile(path, text); !opened.ok()) {
    // ConvertMervaloText is not reached here, so the reset it would have done is done now; old
    // values do not survive an unreadable file.
    ResetProblemValues(problem);
    return opened;
  }
  return ConvertMervaloText(problem, text);
}

void ConvertMervaloFile(ProblemData& problem, const std::string& path, float& result) {
  MergeInto(ConvertMervaloFile(problem, path), result);
}

}  // namespace data
