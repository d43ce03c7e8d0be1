/*
 * Judges a problem and reports each objection as a Finding with its kind, table row, point, source
 * line and sentence. The passes divide the ground: the check covers what makes a problem
 * incomplete, the screen rules what the entry screens refuse, the warnings what is implausible,
 * and several tests stay silent on a value that another pass reports. A pass gathers its results
 * in a Findings object in the order of its tests, and FirstCheckFailure words the first, so that
 * order decides what a failed read or save says. Counts may exceed the tables, so loops are
 * bounded before they index.
 */
#include "data/diagnostics.h"

#include <algorithm>
#include <cmath>

#include "data/file_layout.h"
#include "data/number_field.h"
#include "data/value_home.h"

namespace data {
namespace {

// NaN is not whole, because it equals nothing, while infinity is. The callers test the range
// first.
bool Whole(float v) { return v == std::floor(v); }

// Why a value fails its test, or nullptr when it passes.
const char* NotPositive(float v) { return v > 0 ? nullptr : "is not greater than 0"; }
// NaN fails the first comparison and so reaches the second line, which gives it wording of its
// own.
const char* Negative(float v) {
  if (v >= 0) return nullptr;
  return std::isnan(v) ? "is not a number" : "is negative";
}
const char* NotPositiveWhole(float v) {
  // Written as !(v > 0) rather than v <= 0 so that NaN is caught too. 0 gets this reason, 2.5 the
  // one below.
  if (!(v > 0)) return "is not greater than 0";
  return Whole(v) ? nullptr : "is not whole";
}
const char* NotMonth(float v) {
  if (!(v >= 1 && v <= 12)) return "is not between 1 and 12";
  return Whole(v) ? nullptr : "is not whole";
}

// Points a curve loop visits for a point count v: p = 1, 2, ... while p <= v.
int PointsOf(float v) { return v >= 1 ? static_cast<int>(std::min(std::floor(v), 1e6f)) : 0; }

std::string MaterialLabel(const ProblemData& pd, int c, int foundation) {
  std::string label = MaterialName(c, foundation);
  const float id = pd.Material[c][kMaterialId];
  // The identification is added only when it is a positive whole number; otherwise the row's name
  // has to do.
  if (!NotPositiveWhole(id)) label += " (identification " + ShownValue(id) + ")";
  return label;
}

// Row 1 of the schedule is the first fill layer, so row 2 is print time 1.
std::string PrintTimeLabel(int k) { return "print time " + std::to_string(k - 1); }

// Where a value sits, put into words only when a finding needs them (the check runs on every save,
// and a passing problem should cost no text).
struct Place {
  // Not used for a material, whose wording comes from its row number and the foundation count.
  const char* name;
  int number = 0;         // appended when above 0: "foundation layer 3"
  bool material = false;  // material row `number`, with its identification
  const char* after = "";
  bool identified = true;  // a material with its identification when it has one
  int foundation = 0;      // for a material: the number of compressible foundation materials

  // For example, the name "print time" with number 3 and ", new fill" as the ending gives "print
  // time 3, new fill". A number of 0 is left out, as in "desiccation".
  std::string Text(const ProblemData& pd) const {
    if (material) {
      return identified ? MaterialLabel(pd, number, foundation) : MaterialName(number, foundation);
    }
    std::string text = name;
    if (number > 0) text += " " + std::to_string(number);
    return text + after;
  }
};

// A material's identification is tested with identified = false, because the sentence quotes that
// value itself.
Place MaterialPlace(int c, int foundation, bool identified = true) {
  Place place{"material", c, true};
  place.identified = identified;
  place.foundation = foundation;
  return place;
}

// Gathers the findings of one pass, each with the line of the value it is about.
class Findings {
 public:
  // Holds the problem by reference and the lines by pointer, so both must outlive it. The severity
  // applies to the whole pass.
  Findings(const ProblemData& pd, const SourceLines* lines, Severity severity)
      : pd_(pd), lines_(lines), severity_(severity) {}

  const ProblemData& problem() const { return pd_; }

  // A finding about the value at `value`; the sentence is "<place>: <what>", or `what` alone
  // when `place` is empty.
  void Add(FindingKind kind, Table table, int row, int point, const void* value,
           const std::string& place, std::string what) {
    Finding f;
    f.severity = severity_;
    f.kind = kind;
    f.table = table;
    f.row = row;
    f.point = point;
    // The value is looked up by its address, so callers must pass a pointer into the problem
    // itself; the address of a local copy would not lead to its line. Without source lines the
    // line is 0.
    f.line = lines_ ? lines_->LineOf(pd_, value) : 0;
    // Built from a copy of the text, which is moved away on the next line; the order of the two
    // matters.
    f.sentence = place.empty() ? what : place + ": " + what;
    f.what = std::move(what);
    list_.push_back(std::move(f));
  }

  // A value test: `why` is the failure (nullptr: passed); the sentence reads
  // "<where>: <what> <value> <why>".
  void Value(FindingKind kind, Table table, int row, const float& value, const Place& where,
             const char* what, const char* why) {
    // Returns before any text is built, so a passing value costs one comparison. It takes the
    // value by reference because Add needs its address.
    if (why == nullptr) return;
    Add(kind, table, row, 0, &value, where.Text(pd_),
        std::string(what) + " " + ShownValue(value) + " " + why);
  }

  // Moves the list out, so it is the last call of a pass.
  std::vector<Finding> Take() { return std::move(list_); }

 private:
  const ProblemData& pd_;
  const SourceLines* lines_;
  Severity severity_;
  std::vector<Finding> list_;
};

// Tests 6.1 to 6.6 on material row c; rows 1..foundation are compressible foundation materials.
void MaterialTests(Findings& out, const ProblemData& pd, int c, int foundation) {
  const auto& m = pd.Material[c];
  const Place label = MaterialPlace(c, foundation);
  out.Value(FindingKind::kMaterialId, Table::kMaterial, c, m[kMaterialId],
            MaterialPlace(c, foundation, false), "the identification",
            NotPositiveWhole(m[kMaterialId]));
  out.Value(FindingKind::kSpecificGravity, Table::kMaterial, c, m[kSpecificGravity], label,
            "the specific gravity", NotPositive(m[kSpecificGravity]));
  out.Value(FindingKind::kCaCc, Table::kMaterial, c, m[kSecondaryRatio], label, "Ca/Cc",
            NotPositive(m[kSecondaryRatio]));
  out.Value(FindingKind::kCrCc, Table::kMaterial, c, m[kRecompressionRatio], label, "Cr/Cc",
            NotPositive(m[kRecompressionRatio]));
  // Only the sign is tested, not wholeness: a count of 2.5 passes and stands for 2 points.
  out.Value(FindingKind::kPointCount, Table::kMaterial, c, m[kCurvePointCount], label,
            "the number of points", NotPositive(m[kCurvePointCount]));
  const int points = PointsOf(m[kCurvePointCount]);
  // A count beyond the table is reported here, and the loop below still looks at the points the
  // table does hold.
  if (points > kMaxPoints) {
    out.Add(FindingKind::kPointCapacity, Table::kMaterial, c, 0, &m[kCurvePointCount],
            label.Text(pd),
            std::to_string(points) + " points are more than the " + std::to_string(kMaxPoints) +
                " a curve holds");
  }
  const auto& curve = pd.MaterialCurve[c];
  // The names follow the column numbers, with index 0 unused, so the two must be kept in step.
  static const char* const kNames[] = {"", "void ratio", "effective stress", "permeability"};
  for (int p = 1; p <= std::min(points, kMaxPoints); ++p) {
    // Points without a negative value leave here without building text. The others get one finding
    // each that joins the columns at fault, such as "point 2 has a negative void ratio and
    // permeability".
    if (curve[kVoidRatio][p] >= 0 && curve[kEffectiveStress][p] >= 0 &&
        curve[kPermeability][p] >= 0) {
      continue;
    }
    std::string negatives;
    int count = 0;
    for (int col = 1; col <= kCurveColumns; ++col) {
      if (curve[col][p] >= 0) continue;
      if (count > 0) negatives += " and ";
      negatives += kNames[col];
      ++count;
    }
    if (count == 0) continue;
    // The finding is about the point as a whole, so it carries the line of the void ratio
    // whichever column is at fault.
    out.Add(FindingKind::kNegativePoint, Table::kMaterial, c, p, &curve[kVoidRatio][p],
            label.Text(pd), "point " + std::to_string(p) + " has a negative " + negatives);
  }
}

// Tests 9.1 to 9.5 on schedule row k.
void PrintTimeTests(Findings& out, const ProblemData& pd, int k, bool full) {
  const auto& row = pd.FillSchedule[k];
  const Place label{"print time", k - 1};
  const Table t = Table::kFillSchedule;
  out.Value(FindingKind::kPrintTimeDays, t, k, row[kPrintTime], label, "the day count",
            NotPositiveWhole(row[kPrintTime]));
  out.Value(FindingKind::kPrintThickness, t, k, row[kFillThickness], label,
            "the new fill thickness", Negative(row[kFillThickness]));
  out.Value(FindingKind::kPrintDesiccationStart, t, k, row[kDesiccationPeriods], label,
            "the desiccation start", NotPositiveWhole(row[kDesiccationPeriods]));
  out.Value(FindingKind::kPrintMonth, t, k, row[kDesiccationMonth], label, "month",
            NotMonth(row[kDesiccationMonth]));
  // The remaining columns describe new fill and mean something only when the thickness is above 0.
  // With a thickness of 0 they are not judged, just as the file leaves them out.
  if (row[kFillThickness] > 0) {
    out.Value(FindingKind::kNewFillVoidRatio, t, k, row[kFillVoidRatio], label,
              "the new fill's initial void ratio", Negative(row[kFillVoidRatio]));
    out.Value(FindingKind::kNewFillMaterial, t, k, row[kFillMaterial], label,
              "the new fill's material identification", NotPositiveWhole(row[kFillMaterial]));
    if (full) {
      out.Value(FindingKind::kNewFillSubLayers, t, k, row[kFillSubLayers], label,
                "the new fill's number of sub-layers", NotPositiveWhole(row[kFillSubLayers]));
    }
  }
}

// The row of the material rows first..last whose identification is `id`, or 0.
int RowOf(const ProblemData& pd, int first, int last, float id) {
  // Compares exactly, which suits whole-number identifications. The first match wins, and an empty
  // range, such as fill rows when there are none, gives 0.
  for (int c = first; c <= last; ++c) {
    if (pd.Material[c][kMaterialId] == id) return c;
  }
  return 0;
}

// A layer's material identification that names no material of the kind rows first..last hold
// (a malformed one is the check's). `kindName` is that kind, `screen` the menu item whose screen
// refuses it.
void WrongKindOfMaterial(Findings& out, FindingKind kind, Table table, int row, const float& id,
                         const Place& where, int first, int last, int foundation,
                         const char* kindName, const char* screen) {
  const ProblemData& pd = out.problem();
  // A material of the wanted kind ends the test at once. Otherwise the search over all rows tells
  // whose identification it is. With foundation material 1 and a fill layer naming identification
  // 1, the sentence says that 1 is not a dredged fill material's but compressible foundation
  // material 1's. If no row has it, the middle part is left out. The reference must point into the
  // problem, as its address finds the line.
  if (NotPositiveWhole(id) || RowOf(pd, first, last, id) != 0) return;
  const int materials = std::min(MaterialRowCount(pd), kMaxMaterials);
  const int other = RowOf(pd, 1, materials, id);
  std::string what = "material identification " + ShownValue(id) + " is not " + kindName;
  if (other != 0) what += " but " + MaterialName(other, foundation) + "'s";
  what += std::string("; the screen under ") + screen + " refuses it";
  out.Add(kind, table, row, 0, &id, where.Text(pd), std::move(what));
}

void DuplicateMaterials(Findings& out, const ProblemData& pd, int materials, int foundation,
                        const char* screen) {
  // Compares each row with the rows before it, so a pair is reported once, at the later row. If
  // three rows share an identification, rows 2 and 3 are both reported against row 1.
  for (int c = 2; c <= materials; ++c) {
    const float id = pd.Material[c][kMaterialId];
    if (NotPositiveWhole(id)) continue;
    const int earlier = RowOf(pd, 1, c - 1, id);
    if (earlier == 0) continue;
    out.Add(FindingKind::kDuplicateMaterial, Table::kMaterial, c, 0, &pd.Material[c][kMaterialId],
            MaterialLabel(pd, c, foundation),
            MaterialName(earlier, foundation) + " has the same identification; the screen under " +
                screen + " refuses it");
  }
}

// A print option only the option groups can store: 1, 2 or 3.
void PrintOption(Findings& out, const ProblemData& pd, int k, const Place& where,
                 const char* screen) {
  const float option = pd.FillSchedule[k][kPrintOption];
  if (option == 1 || option == 2 || option == 3) return;
  out.Add(FindingKind::kPrintOption, Table::kFillSchedule, k, 0, &pd.FillSchedule[k][kPrintOption],
          where.Text(pd),
          "the print option " + ShownValue(option) +
              " is not 1, 2 or 3, the options the screen "
              "under " +
              screen + " offers");
}

void ContinuationOption(Findings& out, const ProblemData& pd) {
  if (pd.ContinuationOption == 1 || pd.ContinuationOption == 2) return;
  out.Add(FindingKind::kContinuationOption, Table::kCounts, 0, 0, &pd.ContinuationOption, "",
          "the continuation option " + std::to_string(pd.ContinuationOption) +
              " is not 1 (do not save output) or 2 (save it), the options under Problem "
              "Description");
}

void MaterialCurveWarnings(Findings& out, const ProblemData& pd, int c, int foundation) {
  const int points = CurvePointCount(pd.Material[c][kCurvePointCount]);
  if (points <= 0) return;  // no points or beyond the table: the check's
  std::vector<CurvePoint> curve(points);
  // CurveWarnings takes a list indexed from 0, while the table counts points from 1. The point
  // numbers it returns count from 1 again, so they can be used as table indexes below.
  for (int p = 1; p <= points; ++p) {
    curve[p - 1] = {pd.MaterialCurve[c][kEffectiveStress][p], pd.MaterialCurve[c][kVoidRatio][p],
                    pd.MaterialCurve[c][kPermeability][p]};
  }
  for (CurveFinding& f : CurveWarnings(curve)) {
    out.Add(f.kind, Table::kMaterial, c, f.point, &pd.MaterialCurve[c][kVoidRatio][f.point],
            MaterialLabel(pd, c, foundation), std::move(f.sentence));
  }
}

// Plausibility of a material's specific gravity of solids (a value not above 0 is the check's).
void GravityWarning(Findings& out, const ProblemData& pd, int c, int foundation) {
  const float gs = pd.Material[c][kSpecificGravity];
  // The first condition also passes over NaN. Exactly 2 and exactly 3 count as plausible.
  if (!(gs > 0) || (gs >= 2 && gs <= 3)) return;
  out.Add(FindingKind::kImplausibleGravity, Table::kMaterial, c, 0,
          &pd.Material[c][kSpecificGravity], MaterialLabel(pd, c, foundation),
          "the specific gravity " + ShownValue(gs) +
              " lies outside 2.0 to 3.0, where the solids of soils lie (2.65 to 2.75 for most)");
}

// A fill's initial void ratio outside the void ratios of its material's curve: KAVRO would
// extrapolate the curve from its first point on.
void VoidRatioOnCurve(Findings& out, const ProblemData& pd, int k, const Place& where, int first,
                      int last) {
  const auto& row = pd.FillSchedule[k];
  const int c =
      NotPositiveWhole(row[kFillMaterial]) ? 0 : RowOf(pd, first, last, row[kFillMaterial]);
  // Nothing is said when the identification is malformed or belongs to none of the given rows, or
  // when the void ratio is negative: there is no curve to judge by, or the value itself is at
  // fault.
  if (c == 0 || Negative(row[kFillVoidRatio])) return;
  const int points = CurvePointCount(pd.Material[c][kCurvePointCount]);
  if (points <= 0) return;
  // The lowest and highest void ratio are searched over all points, because a curve may be listed
  // from either end. The bounds count as on the curve: TEST CELL A's fill curve runs from 6 to 3,
  // so its initial void ratio of 6 passes, while 6.5 would be reported with "(3 to 6)".
  float low = pd.MaterialCurve[c][kVoidRatio][1], high = low;
  for (int p = 2; p <= points; ++p) {
    low = std::min(low, pd.MaterialCurve[c][kVoidRatio][p]);
    high = std::max(high, pd.MaterialCurve[c][kVoidRatio][p]);
  }
  if (row[kFillVoidRatio] >= low && row[kFillVoidRatio] <= high) return;
  out.Add(FindingKind::kVoidRatioOffCurve, Table::kFillSchedule, k, 0, &row[kFillVoidRatio],
          where.Text(pd),
          std::string(k == 1 ? "the initial void ratio " : "the new fill's initial void ratio ") +
              ShownValue(row[kFillVoidRatio]) + " lies outside the curve of " +
              MaterialName(c, pd.NumFoundationMaterials) + " (" + ShownValue(low) + " to " +
              ShownValue(high) + ")");
}

void PrintTimeOrder(Findings& out, const ProblemData& pd, int firstRow, int lastRow) {
  // The first row has no predecessor, so comparison starts one row later. Each day count is held
  // against the one directly before it, and equal counts are reported too: for days 100, 50, 80
  // only the 50 is, because 80 is after 50.
  for (int k = firstRow + 1; k <= lastRow; ++k) {
    const float before = pd.FillSchedule[k - 1][kPrintTime];
    const float now = pd.FillSchedule[k][kPrintTime];
    if (now > before) continue;
    out.Add(FindingKind::kPrintTimesNotIncreasing, Table::kFillSchedule, k, 0,
            &pd.FillSchedule[k][kPrintTime], PrintTimeLabel(k),
            "the day count " + ShownValue(now) + " is not after " + PrintTimeLabel(k - 1) + "'s " +
                ShownValue(before));
  }
}

// How a quantity moves from one point to the next, for a sentence.
std::string Moves(const char* name, double from, double to) {
  // The values come from floats and are compared as doubles; converting them back for display
  // loses nothing. From 6 to 3 gives "the void ratio falls from 6 to 3".
  const std::string a = ShownValue(static_cast<float>(from));
  if (from == to) return std::string(name) + " stays at " + a;
  return std::string(name) + (to > from ? " rises from " : " falls from ") + a + " to " +
         ShownValue(static_cast<float>(to));
}

// The value of column `col` (0 stress, 1 void ratio, 2 permeability) of a point.
double Column(const CurvePoint& q, int col) {
  return col == 0 ? q.stress : col == 1 ? q.voidRatio : q.permeability;
}

// Indexed by the same column numbers as Column(), so the two orders must agree.
const char* const kColumnNames[] = {"effective stress", "void ratio", "permeability"};

// Whether inner point p (1-based) is more than ten times both neighbours' value in column `col`,
// or less than a tenth of both.
bool InnerJump(std::span<const CurvePoint> points, int p, int col) {
  // An end point has one neighbour at most and is left to OffTheSlope.
  if (p < 2 || p >= static_cast<int>(points.size())) return false;
  const double before = Column(points[p - 2], col), v = Column(points[p - 1], col),
               after = Column(points[p], col);
  if (before < 0 || v < 0 || after < 0) return false;
  // Multiplying instead of dividing allows zeros. With neighbours 1 and 2, a value of 25 is a jump
  // because it exceeds 20, and 0.05 is one because ten times it stays below 1; 15 is not, as it is
  // within ten times the larger neighbour.
  return v > 10 * std::max(before, after) || 10 * v < std::min(before, after);
}

// An end point's stress or permeability against the slope of the two points next to it, on the
// logarithmic axis of that quantity over the void ratio: true when it lies more than ten times
// off the value the slope gives it.
bool OffTheSlope(const CurvePoint& end, const CurvePoint& near, const CurvePoint& far, int col) {
  const double e0 = end.voidRatio, e1 = near.voidRatio, e2 = far.voidRatio;
  const double v0 = Column(end, col), v1 = Column(near, col), v2 = Column(far, col);
  // Logarithms need positive values, and equal void ratios at the two inner points would divide by
  // zero. An end point level with its neighbour is not judged either.
  if (!(v0 > 0 && v1 > 0 && v2 > 0) || e1 == e2 || e0 == e1) return false;
  const double slope = (std::log10(v1) - std::log10(v2)) / (e1 - e2);
  // Extends the line through the two inner points to the end point. Say permeability is 0.00001 at
  // void ratio 3 and 0.0001 at 4: the slope is 1, so at 5 the expected logarithm is -3, a
  // permeability of 0.001. An end value of 0.1 lies two decades off and is reported; 0.005 is
  // about 0.7 off and passes.
  const double expected = std::log10(v1) + slope * (e0 - e1);
  return std::fabs(std::log10(v0) - expected) > 1 + 1e-6;  // ten times and a rounding more
}

}  // namespace

std::string MaterialName(int c, int foundationMaterials) {
  // Rows count through both kinds, names start again at 1: with 1 foundation material, row 2 is
  // dredged fill material 1.
  if (c <= foundationMaterials) return "compressible foundation material " + std::to_string(c);
  return "dredged fill material " + std::to_string(c - foundationMaterials);
}

std::vector<Finding> CheckFindings(const ProblemData& pd, CheckMode mode,
                                   const SourceLines* lines) {
  // The mode decides only whether the sub-layer counts are tested; the other tests run in both
  // modes.
  const bool full = mode == CheckMode::kFull;
  Findings out(pd, lines, Severity::kError);

  // The tables cannot hold more than their capacity: such a problem is not complete, and the
  // loops below stay inside the tables.
  const int layers = pd.NumFoundationLayers;
  const int materials = MaterialRowCount(pd);
  const int rows = pd.NumScheduleRows;
  if (layers < 0 || layers > kMaxFoundationLayers) {
    out.Add(FindingKind::kLayerCount, Table::kCounts, 0, 0, &pd.NumFoundationLayers, "",
            "the number of compressible foundation layers " + std::to_string(layers) +
                " is not within 0.." + std::to_string(kMaxFoundationLayers));
  }
  // Both signs are tested besides the sum, because -1 and 2 add up to an acceptable 1.
  if (pd.NumFoundationMaterials < 0 || pd.NumFillMaterials < 0 || materials > kMaxMaterials) {
    out.Add(FindingKind::kMaterialCount, Table::kCounts, 0, 0, &pd.NumFoundationMaterials, "",
            std::to_string(pd.NumFoundationMaterials) + " compressible foundation and " +
                std::to_string(pd.NumFillMaterials) +
                " dredged fill materials are not within "
                "0.." +
                std::to_string(kMaxMaterials) + " materials in all");
  }
  // Only the upper bound is tested here. Too few rows, negative counts included, are reported
  // further down as a missing print time.
  if (rows > kMaxScheduleRows) {
    out.Add(FindingKind::kScheduleRowCount, Table::kCounts, 0, 0, &pd.NumScheduleRows, "",
            std::to_string(rows - 1) + " print times are more than the " +
                std::to_string(kMaxScheduleRows - 1) + " a problem holds");
  }

  static const char* const kFoundationNames[] = {"", "the void ratio", "the permeability",
                                                 "the length of the drainage path"};
  const Place foundation{"incompressible foundation"};
  // Runs over the first three foundation values, with names in column order. A 0 passes here;
  // ScreenRuleFindings is the pass that reports it.
  for (int i = kFoundationVoidRatio; i <= kDrainagePathLength; ++i) {
    out.Value(FindingKind::kFoundationValue, Table::kIncompFoundation, i, pd.IncompFoundation[i],
              foundation, kFoundationNames[i], Negative(pd.IncompFoundation[i]));
  }
  out.Value(FindingKind::kUnitWeight, Table::kIncompFoundation, kUnitWeightOfWater,
            pd.IncompFoundation[kUnitWeightOfWater], foundation, "the unit weight of water",
            NotPositive(pd.IncompFoundation[kUnitWeightOfWater]));
  out.Value(FindingKind::kSecondaryStart, Table::kIncompFoundation, kSecondaryCompressionPressure,
            pd.IncompFoundation[kSecondaryCompressionPressure], foundation,
            "the secondary compression pressure",
            Negative(pd.IncompFoundation[kSecondaryCompressionPressure]));
  if (pd.NumFillMaterials <= 0) {
    out.Add(FindingKind::kFillMaterialCount, Table::kCounts, 0, 0, &pd.NumFillMaterials, "",
            "there is no dredged fill material");
  }

  // The smaller bound keeps the loop inside the table when the count is too high, and a negative
  // count skips it. The loops over materials and schedule rows do the same.
  for (int i = 1; i <= std::min(layers, kMaxFoundationLayers); ++i) {
    const auto& layer = pd.FoundationLayer[i];
    const Place label{"foundation layer", i};
    const Table t = Table::kFoundationLayer;
    out.Value(FindingKind::kLayerThickness, t, i, layer[kLayerThickness], label, "the thickness",
              NotPositive(layer[kLayerThickness]));
    out.Value(FindingKind::kLayerMaterial, t, i, layer[kLayerMaterial], label,
              "the material identification", NotPositiveWhole(layer[kLayerMaterial]));
    if (full) {
      out.Value(FindingKind::kLayerSubLayers, t, i, layer[kLayerSubLayers], label,
                "the number of sub-layers", NotPositiveWhole(layer[kLayerSubLayers]));
    }
  }

  for (int c = 1; c <= std::min(materials, kMaxMaterials); ++c) {
    MaterialTests(out, pd, c, pd.NumFoundationMaterials);
  }

  if (rows < 2) {
    out.Add(FindingKind::kPrintTimeCount, Table::kCounts, 0, 0, &pd.NumScheduleRows, "",
            "there is no print time");
  }

  // Tested whatever the row count says, since a problem needs a first fill layer even when no
  // print time has been entered.
  const auto& first = pd.FillSchedule[1];
  const Place fill{"first dredged fill layer"};
  const Table t = Table::kFillSchedule;
  out.Value(FindingKind::kFirstThickness, t, 1, first[kFillThickness], fill, "the thickness",
            NotPositive(first[kFillThickness]));
  out.Value(FindingKind::kFirstDesiccationStart, t, 1, first[kDesiccationPeriods], fill,
            "the desiccation start", NotPositiveWhole(first[kDesiccationPeriods]));
  out.Value(FindingKind::kFirstMonth, t, 1, first[kDesiccationMonth], fill, "month",
            NotMonth(first[kDesiccationMonth]));
  out.Value(FindingKind::kFirstVoidRatio, t, 1, first[kFillVoidRatio], fill,
            "the initial void ratio", Negative(first[kFillVoidRatio]));
  out.Value(FindingKind::kFirstMaterial, t, 1, first[kFillMaterial], fill,
            "the material identification", NotPositiveWhole(first[kFillMaterial]));
  if (full) {
    out.Value(FindingKind::kFirstSubLayers, t, 1, first[kFillSubLayers], fill,
              "the number of sub-layers", NotPositiveWhole(first[kFillSubLayers]));
  }

  // Row 1 was judged above by rules of its own, so the print times begin at row 2. TEST CELL A has
  // 2 rows and gets one pass.
  for (int k = 2; k <= std::min(rows, kMaxScheduleRows); ++k) PrintTimeTests(out, pd, k, full);

  const Place desiccation{"desiccation"};
  const Table d = Table::kDesiccation;
  out.Value(FindingKind::kDesiccationLimit, d, 0, pd.DesiccationLimit, desiccation,
            "the desiccation limit", NotPositive(pd.DesiccationLimit));
  out.Value(FindingKind::kShrinkageLimit, d, 0, pd.ShrinkageLimit, desiccation,
            "the shrinkage limit", NotPositive(pd.ShrinkageLimit));
  // An integer field, so it is compared directly instead of through Value(), which takes a float.
  if (pd.DaysPerMonth <= 0) {
    out.Add(FindingKind::kDaysPerMonth, d, 0, 0, &pd.DaysPerMonth, "desiccation",
            "the number of time periods per month " + std::to_string(pd.DaysPerMonth) +
                " is not greater than 0");
  }
  out.Value(FindingKind::kDrainageEfficiency, d, 0, pd.DrainageEfficiency, desiccation,
            "the surface drainage efficiency", NotPositive(pd.DrainageEfficiency));
  for (int m = 1; m <= kMonths; ++m) {
    const Place month{"climate, month", m};
    out.Value(FindingKind::kClimateValue, Table::kClimate, m, pd.Climate[kPanEvaporation][m], month,
              "the pan evaporation", Negative(pd.Climate[kPanEvaporation][m]));
    out.Value(FindingKind::kClimateValue, Table::kClimate, m, pd.Climate[kRainfall][m], month,
              "the rainfall", Negative(pd.Climate[kRainfall][m]));
  }
  out.Value(FindingKind::kEvaporationEfficiency, d, 0, pd.EvaporationEfficiency, desiccation,
            "the evaporation efficiency", NotPositive(pd.EvaporationEfficiency));
  out.Value(FindingKind::kSaturation, d, 0, pd.SaturationAtDesiccationLimit, desiccation,
            "the saturation at the desiccation limit",
            NotPositive(pd.SaturationAtDesiccationLimit));
  out.Value(FindingKind::kDryingDepth, d, 0, pd.MaxDryingDepth, desiccation,
            "the maximum drying depth", NotPositive(pd.MaxDryingDepth));
  return out.Take();
}

std::vector<Finding> CheckRestartFindings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kError);
  // A restart problem is judged by its own two counts. The ones CheckFindings uses are not
  // consulted here.
  const int materials = pd.NumNewFillMaterials;
  const int layers = pd.NumNewFillLayers;
  if (materials < 0 || materials > kMaxMaterials) {
    out.Add(FindingKind::kMaterialCount, Table::kCounts, 0, 0, &pd.NumNewFillMaterials, "",
            "the number of new dredged fill materials " + std::to_string(materials) +
                " is not within 0.." + std::to_string(kMaxMaterials));
  }
  // New layers are stored from row 2 on, so one row fewer than the table holds is available: with
  // 100 rows, 99 layers.
  if (layers < 0 || layers > kMaxScheduleRows - 1) {
    out.Add(FindingKind::kScheduleRowCount, Table::kCounts, 0, 0, &pd.NumNewFillLayers, "",
            "the number of new dredged fill layers " + std::to_string(layers) +
                " is not within 0.." + std::to_string(kMaxScheduleRows - 1));
  }
  // A foundation count of 0 makes the sentences call these rows dredged fill materials.
  for (int c = 1; c <= std::min(materials, kMaxMaterials); ++c) MaterialTests(out, pd, c, 0);
  // The layer count is shifted by one to get the last row: 3 layers occupy rows 2 to 4.
  for (int k = 2; k <= std::min(layers + 1, kMaxScheduleRows); ++k) {
    PrintTimeTests(out, pd, k, true);
  }
  return out.Take();
}

std::vector<Finding> ScreenRuleFindings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kError);
  // Counts outside their tables are CheckFindings' to report; here they are only cut to size so
  // that the loops can index. Cutting the foundation count to the material count also keeps the
  // two ranges apart: foundation rows are 1..foundation, fill rows foundation + 1..materials.
  const int layers = std::clamp<int>(pd.NumFoundationLayers, 0, kMaxFoundationLayers);
  const int materials = std::clamp(MaterialRowCount(pd), 0, kMaxMaterials);
  const int foundation = std::clamp<int>(pd.NumFoundationMaterials, 0, materials);
  const int rows = std::clamp<int>(pd.NumScheduleRows, 0, kMaxScheduleRows);
  ContinuationOption(out, pd);
  if (pd.ExecutionOption < 1 || pd.ExecutionOption > 3) {
    out.Add(FindingKind::kExecutionOption, Table::kCounts, 0, 0, &pd.ExecutionOption, "",
            "the execution option " + std::to_string(pd.ExecutionOption) +
                " is not 1, 2 or 3, the options under Program Execution Data");
  }
  static const char* const kFoundationNames[] = {"", "the void ratio", "the permeability",
                                                 "the length of the drainage path"};
  for (int i = kFoundationVoidRatio; i <= kDrainagePathLength; ++i) {
    if (pd.IncompFoundation[i] != 0) continue;  // above 0, or negative: the check's
    out.Add(FindingKind::kFoundationZero, Table::kIncompFoundation, i, 0, &pd.IncompFoundation[i],
            "incompressible foundation",
            std::string(kFoundationNames[i]) +
                " 0 is not greater than 0; the screen under Incompressible Foundation Material "
                "Properties refuses it");
  }
  for (int i = 1; i <= layers; ++i) {
    WrongKindOfMaterial(out, FindingKind::kLayerNotFoundation, Table::kFoundationLayer, i,
                        pd.FoundationLayer[i][kLayerMaterial], Place{"foundation layer", i}, 1,
                        foundation, foundation, "a compressible foundation material's",
                        "Compressible Foundation Layers");
  }
  DuplicateMaterials(out, pd, materials, foundation,
                     "Number and Properties of Compressible Foundation and Dredged Fill Materials");
  const Place fill{"first dredged fill layer"};
  PrintOption(out, pd, 1, fill, "Properties of First Dredged Fill Layer");
  // Searches the fill rows only, so a foundation material's identification is refused here
  // although it exists.
  WrongKindOfMaterial(out, FindingKind::kFirstNotFill, Table::kFillSchedule, 1,
                      pd.FillSchedule[1][kFillMaterial], fill, foundation + 1, materials,
                      foundation, "a dredged fill material's",
                      "Properties of First Dredged Fill Layer");
  for (int k = 2; k <= rows; ++k) {
    const Place time{"print time", k - 1};
    PrintOption(out, pd, k, time, "Print Times and New Dredged Fill Layers");
    // Without new fill the row's material column has no meaning, so it is not judged.
    if (pd.FillSchedule[k][kFillThickness] > 0) {
      WrongKindOfMaterial(out, FindingKind::kNewFillNotFill, Table::kFillSchedule, k,
                          pd.FillSchedule[k][kFillMaterial],
                          Place{"print time", k - 1, false, ", new fill"}, foundation + 1,
                          materials, foundation, "a dredged fill material's",
                          "Print Times and New Dredged Fill Layers");
    }
  }
  return out.Take();
}

std::vector<Finding> RestartScreenRuleFindings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kError);
  const int materials = std::clamp<int>(pd.NumNewFillMaterials, 0, kMaxMaterials);
  // No new layers gives row 1, which the loop starting at 2 does not reach. The layers' materials
  // are not matched here, since they may belong to the run being continued.
  const int lastRow = std::clamp(pd.NumNewFillLayers + 1, 0, kMaxScheduleRows);
  ContinuationOption(out, pd);
  if (pd.NumNewFillLayers == 0) {
    out.Add(FindingKind::kNewFillLayerCount, Table::kCounts, 0, 0, &pd.NumNewFillLayers, "",
            "there is no new dredged fill layer; the screen under Print Times and New Dredged "
            "Fill Layers refuses 0");
  }
  DuplicateMaterials(out, pd, materials, 0, "Number of New Dredged Fill Materials");
  for (int k = 2; k <= lastRow; ++k) {
    PrintOption(out, pd, k, Place{"print time", k - 1}, "Print Times and New Dredged Fill Layers");
  }
  return out.Take();
}

std::vector<Finding> InputDataWarnings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kWarning);
  const int materials = std::clamp(MaterialRowCount(pd), 0, kMaxMaterials);
  const int foundation = std::clamp<int>(pd.NumFoundationMaterials, 0, materials);
  const int rows = std::clamp<int>(pd.NumScheduleRows, 0, kMaxScheduleRows);
  // Either sign is enough: the flag is derived from the pressure on reading, so a problem changed
  // in memory may have one without the other.
  const bool secondary =
      pd.SecondaryCompression != 0 || pd.IncompFoundation[kSecondaryCompressionPressure] != 0;
  for (int c = 1; c <= materials; ++c) {
    GravityWarning(out, pd, c, foundation);
    if (secondary && pd.Material[c][kSecondaryRatio] == 0) {
      out.Add(FindingKind::kSecondaryWithoutCaCc, Table::kMaterial, c, 0,
              &pd.Material[c][kSecondaryRatio], MaterialLabel(pd, c, foundation),
              "secondary compression is simulated but Ca/Cc is 0");
    }
    MaterialCurveWarnings(out, pd, c, foundation);
  }
  VoidRatioOnCurve(out, pd, 1, Place{"first dredged fill layer"}, foundation + 1, materials);
  for (int k = 2; k <= rows; ++k) {
    if (pd.FillSchedule[k][kFillThickness] > 0) {
      VoidRatioOnCurve(out, pd, k, Place{"print time", k - 1}, foundation + 1, materials);
    }
  }
  // Starts at row 2 because row 1, the first fill layer, has no print time; row 3 is thus the
  // first to be compared.
  PrintTimeOrder(out, pd, 2, rows);
  const Table d = Table::kDesiccation;
  // Both limits must be above 0 before they are compared, as the check already reports the others.
  // Equal limits are reported, because drying would then have no range to work in.
  if (pd.ShrinkageLimit > 0 && pd.DesiccationLimit > 0 &&
      pd.ShrinkageLimit >= pd.DesiccationLimit) {
    out.Add(FindingKind::kShrinkageAboveLimit, d, 0, 0, &pd.ShrinkageLimit, "desiccation",
            "the shrinkage limit " + ShownValue(pd.ShrinkageLimit) +
                " is not below the desiccation limit " + ShownValue(pd.DesiccationLimit) +
                ": drying shrinks the fill from the one down to the other");
  }
  // Row: the box of the value on the screen that holds it.
  const struct {
    // Points into the problem, not at a copy, because Add finds the line by this address.
    const float* value;
    int box;
    const char* what;
  } kShares[] = {
      {&pd.DrainageEfficiency, 4, "the surface drainage efficiency"},
      {&pd.EvaporationEfficiency, 1, "the evaporation efficiency"},
      {&pd.SaturationAtDesiccationLimit, 2, "the saturation at the desiccation limit"},
  };
  for (const auto& share : kShares) {
    // Exactly 1 is accepted as a full share. A 90 entered for 0.9 is what this catches.
    if (!(*share.value > 1)) continue;
    out.Add(FindingKind::kAboveOne, d, share.box, 0, share.value, "desiccation",
            std::string(share.what) + " " + ShownValue(*share.value) +
                " is above 1: it is a decimal share (0.9 for 90 %)");
  }
  return out.Take();
}

std::vector<Finding> RestartWarnings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kWarning);
  const int materials = std::clamp<int>(pd.NumNewFillMaterials, 0, kMaxMaterials);
  const int lastRow = std::clamp(pd.NumNewFillLayers + 1, 0, kMaxScheduleRows);
  for (int c = 1; c <= materials; ++c) {
    // The foundation count of 0 again names the rows as dredged fill materials.
    GravityWarning(out, pd, c, 0);
    MaterialCurveWarnings(out, pd, c, 0);
  }
  // A new layer may name a material of the run it continues: judged only against a new one.
  for (int k = 2; k <= lastRow; ++k) {
    if (pd.FillSchedule[k][kFillThickness] > 0) {
      VoidRatioOnCurve(out, pd, k, Place{"print time", k - 1}, 1, materials);
    }
  }
  PrintTimeOrder(out, pd, 2, lastRow);
  return out.Take();
}

std::vector<Finding> ReadingFindings(const SourceLines& lines) {
  std::vector<Finding> out;
  // These findings concern the text, not a value of a problem, so table, row and point keep their
  // defaults. The sentence has no place in front, which is why both texts are the same; the copy
  // must be made before the move.
  auto add = [&out](FindingKind kind, int line, std::string sentence) {
    Finding f;
    f.kind = kind;
    f.line = line;
    f.what = sentence;
    f.sentence = std::move(sentence);
    out.push_back(std::move(f));
  };
  if (lines.decimalCommaLine() > 0) {
    const std::string& text = lines.decimalComma();
    // A line above 0 says that such a text was noted. For "2,65" the parts around the comma are 2
    // and 65, the two values the reader takes from it.
    const size_t comma = text.find(',');
    add(FindingKind::kDecimalComma, lines.decimalCommaLine(),
        "\"" + text + "\" has a decimal comma: the file takes it as two values, " +
            text.substr(0, comma) + " and " + text.substr(comma + 1) +
            " (write a point: values are separated by blanks)");
  }
  const SourceLines::OutOfStep& step = lines.outOfStep();
  if (step.line > 0) {
    // One record serves two kinds of slip, and its count member tells which: a count that does not
    // fit the lines after it, or a running number.
    add(step.count ? FindingKind::kCountOutOfStep : FindingKind::kRunningNumber, step.line,
        step.sentence);
  }
  return out;
}

std::string FirstCheckFailure(const ProblemData& problem, CheckMode mode) {
  // The whole check runs although only its first finding is used, so the sentence follows the
  // order of the tests in CheckFindings. An empty string means that the check passed.
  std::vector<Finding> findings = CheckFindings(problem, mode);
  return findings.empty() ? std::string() : WayBack(problem, findings.front());
}

std::vector<CurveFinding> CurveWarnings(std::span<const CurvePoint> points) {
  std::vector<CurveFinding> out;
  const int n = static_cast<int>(points.size());
  // The direction the void ratio takes along the list (points may run from either end).
  const double direction = n >= 2 ? double{points[n - 1].voidRatio} - points[0].voidRatio : 0;
  for (int p = 1; p <= n; ++p) {
    const std::string at = "point " + std::to_string(p) + ": ";
    if (p >= 2) {
      const CurvePoint& a = points[p - 2];
      const CurvePoint& b = points[p - 1];
      const double dS = double{b.stress} - a.stress;
      const double dE = double{b.voidRatio} - a.voidRatio;
      const double dK = double{b.permeability} - a.permeability;
      const std::string voidRatio = Moves("the void ratio", a.voidRatio, b.voidRatio);
      // A sound step moves stress and void ratio in opposite ways; a standstill of either is
      // reported. The direction picks the blame. With void ratios 6, 5, 4 and stresses 1, 0.5, 2,
      // the step to point 2 follows the falling void ratio, so the stress is at fault. With void
      // ratios 6, 7, 4 and rising stresses, the 7 goes against the direction and the void ratio is
      // named.
      if (!((dS > 0 && dE < 0) || (dS < 0 && dE > 0))) {
        // The void ratio going the curve's way names the stress at fault, else the void ratio.
        const bool stressAtFault = dE != 0 && (direction == 0 || (dE < 0) == (direction < 0));
        out.push_back(
            {stressAtFault ? FindingKind::kFallingStress : FindingKind::kVoidRatioNotFalling, p,
             at + (stressAtFault
                       ? Moves("the effective stress", a.stress, b.stress) + " while " + voidRatio
                       : voidRatio + " while " +
                             Moves("the effective stress", a.stress, b.stress))});
      }
      // Permeability must move the same way as the void ratio, so a constant one is reported too.
      // A void ratio that stands still has already been reported above and says nothing about
      // permeability.
      if (dE != 0 && !((dE > 0 && dK > 0) || (dE < 0 && dK < 0))) {
        out.push_back({FindingKind::kPermeabilityNotFalling, p,
                       at + Moves("the permeability", a.permeability, b.permeability) + " while " +
                           voidRatio});
      }
    }
    // Inner points are held against their neighbours in all three columns. End points are judged
    // by slope, and only for permeability at both ends and stress at the last point; a void ratio
    // at an end is not judged.
    for (int col = 0; col < 3; ++col) {
      const double v = Column(points[p - 1], col);
      bool jump = false;
      std::string near;
      if (p >= 2 && p < n) {
        const double before = Column(points[p - 2], col), after = Column(points[p], col);
        // A negative value is the check's to report, and a ratio to it would mean nothing, so this
        // column is passed over.
        if (before < 0 || v < 0 || after < 0) continue;
        jump = InnerJump(points, p, col);
        near = "its neighbours (" + ShownValue(static_cast<float>(before)) + " and " +
               ShownValue(static_cast<float>(after)) + ")";
      } else if (n >= 4 && (col == 2 || (col == 0 && p == n))) {
        // Judged by the slope of the two points next to it, which a slip at the other end cannot
        // move, unless one of them is a slip itself. The first stress is left alone: the loosest
        // point often carries a token stress near 0.
        const bool first = p == 1;
        // Two points next to the end carry the slope: for the last of 5 points these are 4 and 3.
        // With at least 4 points in the list, both are inner points, which InnerJump can judge;
        // with 3, one would be the opposite end.
        const int next = first ? 2 : n - 1, beyond = first ? 3 : n - 2;
        // If either supporting point is itself a jump, the slope is worthless and the end is not
        // blamed for it. The jump is reported at the point where it occurs.
        jump = !InnerJump(points, next, col) && !InnerJump(points, beyond, col) &&
               OffTheSlope(points[p - 1], points[next - 1], points[beyond - 1], col);
        near = "the slope of points " + std::to_string(first ? 2 : n - 2) + " and " +
               std::to_string(first ? 3 : n - 1);
      }
      if (!jump) continue;
      out.push_back({FindingKind::kValueJump, p,
                     at + "the " + kColumnNames[col] + " " + ShownValue(static_cast<float>(v)) +
                         " is more than ten times off " + near});
    }
  }
  return out;
}

std::string ShownValue(float value) {
  // NaN and infinities get words here, before the number is formatted.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  std::string text = SingleText(value);
  // The file's number format drops the zero before the point, which reads badly in a sentence: .8
  // becomes 0.8, and -.5 becomes -0.5 on the next line.
  if (text[0] == '.') return "0" + text;
  if (text[0] == '-' && text.size() > 1 && text[1] == '.') return "-0" + text.substr(1);
  return text;
}

}  // namespace data
