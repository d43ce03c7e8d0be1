#include "data/diagnostics.h"

#include <algorithm>
#include <cmath>

#include "data/file_layout.h"
#include "data/number_field.h"

namespace data {
namespace {

bool Whole(float v) { return v == std::floor(v); }

// Why a value fails its test, or nullptr when it passes.
const char* NotPositive(float v) { return v > 0 ? nullptr : "is not greater than 0"; }
const char* Negative(float v) {
  if (v >= 0) return nullptr;
  return std::isnan(v) ? "is not a number" : "is negative";
}
const char* NotPositiveWhole(float v) {
  if (!(v > 0)) return "is not greater than 0";
  return Whole(v) ? nullptr : "is not whole";
}
const char* NotMonth(float v) {
  if (!(v >= 1 && v <= 12)) return "is not between 1 and 12";
  return Whole(v) ? nullptr : "is not whole";
}

// Points a curve loop visits for a point count v: p = 1, 2, ... while p <= v.
int PointsOf(float v) { return v >= 1 ? static_cast<int>(std::min(std::floor(v), 1e6f)) : 0; }

std::string MaterialLabel(const ProblemData& pd, int c) {
  std::string label = "material " + std::to_string(c);
  const float id = pd.Material[c][1];
  if (!NotPositiveWhole(id)) label += " (identification " + ShownValue(id) + ")";
  return label;
}

std::string PrintTimeLabel(int k) { return "print time " + std::to_string(k - 1); }

// Where a value sits, put into words only when a finding needs them (the check runs on every save,
// and a passing problem should cost no text).
struct Place {
  const char* name;
  int number = 0;         // appended when above 0: "foundation layer 3"
  bool material = false;  // material row `number`, with its identification
  const char* after = "";

  std::string Text(const ProblemData& pd) const {
    if (material) return MaterialLabel(pd, number);
    std::string text = name;
    if (number > 0) text += " " + std::to_string(number);
    return text + after;
  }
};

// Gathers the findings of one pass, each with the line of the value it is about.
class Findings {
 public:
  Findings(const ProblemData& pd, const SourceLines* lines, Severity severity)
      : pd_(pd), lines_(lines), severity_(severity) {}

  void Add(FindingKind kind, Table table, int row, int point, const void* value,
           std::string sentence) {
    Finding f;
    f.severity = severity_;
    f.kind = kind;
    f.table = table;
    f.row = row;
    f.point = point;
    f.line = lines_ ? lines_->LineOf(pd_, value) : 0;
    f.sentence = std::move(sentence);
    list_.push_back(std::move(f));
  }

  // A value test: `why` is the failure (nullptr: passed); the sentence reads
  // "<where>: <what> <value> <why>".
  void Value(FindingKind kind, Table table, int row, const float& value, const Place& where,
             const char* what, const char* why) {
    if (why == nullptr) return;
    Add(kind, table, row, 0, &value,
        where.Text(pd_) + ": " + what + " " + ShownValue(value) + " " + why);
  }

  std::vector<Finding> Take() { return std::move(list_); }

 private:
  const ProblemData& pd_;
  const SourceLines* lines_;
  Severity severity_;
  std::vector<Finding> list_;
};

// Tests 6.1 to 6.6 on material row c.
void MaterialTests(Findings& out, const ProblemData& pd, int c) {
  const auto& m = pd.Material[c];
  const Place label{"material", c, true};
  out.Value(FindingKind::kMaterialId, Table::kMaterial, c, m[1], Place{"material", c},
            "the identification", NotPositiveWhole(m[1]));
  out.Value(FindingKind::kSpecificGravity, Table::kMaterial, c, m[2], label, "the specific gravity",
            NotPositive(m[2]));
  out.Value(FindingKind::kCaCc, Table::kMaterial, c, m[3], label, "Ca/Cc", NotPositive(m[3]));
  out.Value(FindingKind::kCrCc, Table::kMaterial, c, m[4], label, "Cr/Cc", NotPositive(m[4]));
  out.Value(FindingKind::kPointCount, Table::kMaterial, c, m[5], label, "the number of points",
            NotPositive(m[5]));
  const int points = PointsOf(m[5]);
  if (points > kMaxPoints) {
    out.Add(FindingKind::kPointCapacity, Table::kMaterial, c, 0, &m[5],
            MaterialLabel(pd, c) + ": " + std::to_string(points) + " points are more than the " +
                std::to_string(kMaxPoints) + " a curve holds");
  }
  const auto& curve = pd.MaterialCurve[c];
  static const char* const kNames[] = {"", "void ratio", "effective stress", "permeability"};
  for (int p = 1; p <= std::min(points, kMaxPoints); ++p) {
    if (curve[1][p] >= 0 && curve[2][p] >= 0 && curve[3][p] >= 0) continue;
    std::string negatives;
    int count = 0;
    for (int col = 1; col <= kCurveColumns; ++col) {
      if (curve[col][p] >= 0) continue;
      if (count > 0) negatives += " and ";
      negatives += kNames[col];
      ++count;
    }
    if (count == 0) continue;
    out.Add(FindingKind::kNegativePoint, Table::kMaterial, c, p, &curve[1][p],
            MaterialLabel(pd, c) + ": point " + std::to_string(p) + " has a negative " + negatives);
  }
}

// Tests 9.1 to 9.5 on schedule row k.
void PrintTimeTests(Findings& out, const ProblemData& pd, int k, bool full) {
  const auto& row = pd.FillSchedule[k];
  const Place label{"print time", k - 1};
  const Table t = Table::kFillSchedule;
  out.Value(FindingKind::kPrintTimeDays, t, k, row[1], label, "the day count",
            NotPositiveWhole(row[1]));
  out.Value(FindingKind::kPrintThickness, t, k, row[2], label, "the new fill thickness",
            Negative(row[2]));
  out.Value(FindingKind::kPrintDesiccationStart, t, k, row[3], label, "the desiccation start",
            NotPositiveWhole(row[3]));
  out.Value(FindingKind::kPrintMonth, t, k, row[4], label, "month", NotMonth(row[4]));
  if (row[2] > 0) {
    out.Value(FindingKind::kNewFillVoidRatio, t, k, row[6], label,
              "the new fill's initial void ratio", Negative(row[6]));
    out.Value(FindingKind::kNewFillMaterial, t, k, row[7], label,
              "the new fill's material identification", NotPositiveWhole(row[7]));
    if (full) {
      out.Value(FindingKind::kNewFillSubLayers, t, k, row[8], label,
                "the new fill's number of sub-layers", NotPositiveWhole(row[8]));
    }
  }
}

bool Defines(const ProblemData& pd, int materials, float id) {
  for (int c = 1; c <= materials; ++c) {
    if (pd.Material[c][1] == id) return true;
  }
  return false;
}

// A layer's material identification that no material row defines (a malformed one is the
// check's).
void UndefinedMaterial(Findings& out, const ProblemData& pd, int materials, Table table, int row,
                       const float& id, const Place& where) {
  if (NotPositiveWhole(id) || Defines(pd, materials, id)) return;
  out.Add(FindingKind::kUndefinedMaterial, table, row, 0, &id,
          where.Text(pd) + ": material identification " + ShownValue(id) +
              " is not defined by any material");
}

void DuplicateMaterials(Findings& out, const ProblemData& pd, int materials) {
  for (int c = 2; c <= materials; ++c) {
    const float id = pd.Material[c][1];
    if (NotPositiveWhole(id)) continue;
    for (int earlier = 1; earlier < c; ++earlier) {
      if (pd.Material[earlier][1] != id) continue;
      out.Add(FindingKind::kDuplicateMaterial, Table::kMaterial, c, 0, &pd.Material[c][1],
              MaterialLabel(pd, c) + ": material " + std::to_string(earlier) +
                  " has the same identification");
      break;
    }
  }
}

void MaterialCurveWarnings(Findings& out, const ProblemData& pd, int c) {
  const int points = CurvePointCount(pd.Material[c][5]);
  if (points <= 0) return;  // no points or beyond the table: the check's
  std::vector<CurvePoint> curve(points);
  for (int p = 1; p <= points; ++p) {
    curve[p - 1] = {pd.MaterialCurve[c][2][p], pd.MaterialCurve[c][1][p],
                    pd.MaterialCurve[c][3][p]};
  }
  for (CurveFinding& f : CurveWarnings(curve)) {
    const void* value = f.point > 0 ? static_cast<const void*>(&pd.MaterialCurve[c][1][f.point])
                                    : static_cast<const void*>(&pd.Material[c][5]);
    out.Add(f.kind, Table::kMaterial, c, f.point, value,
            MaterialLabel(pd, c) + ": " + std::move(f.sentence));
  }
}

void PrintTimeOrder(Findings& out, const ProblemData& pd, int firstRow, int lastRow) {
  for (int k = firstRow + 1; k <= lastRow; ++k) {
    const float before = pd.FillSchedule[k - 1][1];
    const float now = pd.FillSchedule[k][1];
    if (now > before) continue;
    out.Add(FindingKind::kPrintTimesNotIncreasing, Table::kFillSchedule, k, 0,
            &pd.FillSchedule[k][1],
            PrintTimeLabel(k) + ": the day count " + ShownValue(now) + " is not after " +
                PrintTimeLabel(k - 1) + "'s " + ShownValue(before));
  }
}

std::string PairText(int p, float a, float b) {
  return "point " + std::to_string(p) + ": " + ShownValue(a) + " at " + ShownValue(b);
}

}  // namespace

std::vector<Finding> CheckFindings(const ProblemData& pd, CheckMode mode,
                                   const SourceLines* lines) {
  const bool full = mode == CheckMode::kFull;
  Findings out(pd, lines, Severity::kError);

  // The tables cannot hold more than their capacity: such a problem is not complete, and the
  // loops below stay inside the tables.
  const int layers = pd.NumFoundationLayers;
  const int materials = MaterialRowCount(pd);
  const int rows = pd.NumScheduleRows;
  if (layers < 0 || layers > kMaxFoundationLayers) {
    out.Add(FindingKind::kLayerCount, Table::kCounts, 0, 0, &pd.NumFoundationLayers,
            "the number of foundation layers " + std::to_string(layers) + " is not within 0.." +
                std::to_string(kMaxFoundationLayers));
  }
  if (pd.NumFoundationMaterials < 0 || pd.NumFillMaterials < 0 || materials > kMaxMaterials) {
    out.Add(FindingKind::kMaterialCount, Table::kCounts, 0, 0, &pd.NumFoundationMaterials,
            std::to_string(pd.NumFoundationMaterials) + " foundation and " +
                std::to_string(pd.NumFillMaterials) + " dredged fill materials do not fit the " +
                std::to_string(kMaxMaterials) + " rows of the material table");
  }
  if (rows > kMaxScheduleRows) {
    out.Add(FindingKind::kScheduleRowCount, Table::kCounts, 0, 0, &pd.NumScheduleRows,
            std::to_string(rows - 1) + " print times are more than the " +
                std::to_string(kMaxScheduleRows - 1) + " the table holds");
  }

  static const char* const kFoundationNames[] = {"", "the void ratio", "the permeability",
                                                 "the length of the drainage path"};
  const Place foundation{"incompressible foundation"};
  for (int i = 1; i <= 3; ++i) {
    out.Value(FindingKind::kFoundationValue, Table::kIncompFoundation, i, pd.IncompFoundation[i],
              foundation, kFoundationNames[i], Negative(pd.IncompFoundation[i]));
  }
  out.Value(FindingKind::kUnitWeight, Table::kIncompFoundation, 6, pd.IncompFoundation[6],
            foundation, "the unit weight of water", NotPositive(pd.IncompFoundation[6]));
  out.Value(FindingKind::kSecondaryStart, Table::kIncompFoundation, 7, pd.IncompFoundation[7],
            foundation, "the secondary compression pressure", Negative(pd.IncompFoundation[7]));
  if (pd.NumFillMaterials <= 0) {
    out.Add(FindingKind::kFillMaterialCount, Table::kCounts, 0, 0, &pd.NumFillMaterials,
            "there is no dredged fill material");
  }

  for (int i = 1; i <= std::min(layers, kMaxFoundationLayers); ++i) {
    const auto& layer = pd.FoundationLayer[i];
    const Place label{"foundation layer", i};
    const Table t = Table::kFoundationLayer;
    out.Value(FindingKind::kLayerThickness, t, i, layer[1], label, "the thickness",
              NotPositive(layer[1]));
    out.Value(FindingKind::kLayerMaterial, t, i, layer[2], label, "the material identification",
              NotPositiveWhole(layer[2]));
    if (full) {
      out.Value(FindingKind::kLayerSubLayers, t, i, layer[3], label, "the number of sub-layers",
                NotPositiveWhole(layer[3]));
    }
  }

  for (int c = 1; c <= std::min(materials, kMaxMaterials); ++c) MaterialTests(out, pd, c);

  if (rows < 2) {
    out.Add(FindingKind::kPrintTimeCount, Table::kCounts, 0, 0, &pd.NumScheduleRows,
            "there is no print time");
  }

  const auto& first = pd.FillSchedule[1];
  const Place fill{"first dredged fill layer"};
  const Table t = Table::kFillSchedule;
  out.Value(FindingKind::kFirstThickness, t, 1, first[2], fill, "the thickness",
            NotPositive(first[2]));
  out.Value(FindingKind::kFirstDesiccationStart, t, 1, first[3], fill, "the desiccation start",
            NotPositiveWhole(first[3]));
  out.Value(FindingKind::kFirstMonth, t, 1, first[4], fill, "month", NotMonth(first[4]));
  out.Value(FindingKind::kFirstVoidRatio, t, 1, first[6], fill, "the initial void ratio",
            Negative(first[6]));
  out.Value(FindingKind::kFirstMaterial, t, 1, first[7], fill, "the material identification",
            NotPositiveWhole(first[7]));
  if (full) {
    out.Value(FindingKind::kFirstSubLayers, t, 1, first[8], fill, "the number of sub-layers",
              NotPositiveWhole(first[8]));
  }

  for (int k = 2; k <= std::min(rows, kMaxScheduleRows); ++k) PrintTimeTests(out, pd, k, full);

  const Place desiccation{"desiccation"};
  const Table d = Table::kDesiccation;
  out.Value(FindingKind::kDesiccationValue, d, 0, pd.DesiccationLimit, desiccation,
            "the desiccation limit", NotPositive(pd.DesiccationLimit));
  out.Value(FindingKind::kDesiccationValue, d, 0, pd.ShrinkageLimit, desiccation,
            "the shrinkage limit", NotPositive(pd.ShrinkageLimit));
  if (pd.DaysPerMonth <= 0) {
    out.Add(FindingKind::kDesiccationValue, d, 0, 0, &pd.DaysPerMonth,
            "desiccation: the number of time periods per month " + std::to_string(pd.DaysPerMonth) +
                " is not greater than 0");
  }
  out.Value(FindingKind::kDesiccationValue, d, 0, pd.DrainageEfficiency, desiccation,
            "the surface drainage efficiency", NotPositive(pd.DrainageEfficiency));
  for (int m = 1; m <= kMonths; ++m) {
    const Place month{"climate, month", m};
    out.Value(FindingKind::kClimateValue, Table::kClimate, m, pd.Climate[1][m], month,
              "the pan evaporation", Negative(pd.Climate[1][m]));
    out.Value(FindingKind::kClimateValue, Table::kClimate, m, pd.Climate[2][m], month,
              "the rainfall", Negative(pd.Climate[2][m]));
  }
  out.Value(FindingKind::kDryingValue, d, 0, pd.EvaporationEfficiency, desiccation,
            "the evaporation efficiency", NotPositive(pd.EvaporationEfficiency));
  out.Value(FindingKind::kDryingValue, d, 0, pd.SaturationAtDesiccationLimit, desiccation,
            "the saturation at the desiccation limit",
            NotPositive(pd.SaturationAtDesiccationLimit));
  out.Value(FindingKind::kDryingValue, d, 0, pd.MaxDryingDepth, desiccation,
            "the maximum drying depth", NotPositive(pd.MaxDryingDepth));
  return out.Take();
}

std::vector<Finding> CheckRestartFindings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kError);
  const int materials = pd.NumNewFillMaterials;
  const int layers = pd.NumNewFillLayers;
  if (materials < 0 || materials > kMaxMaterials) {
    out.Add(FindingKind::kMaterialCount, Table::kCounts, 0, 0, &pd.NumNewFillMaterials,
            "the number of new dredged fill materials " + std::to_string(materials) +
                " is not within 0.." + std::to_string(kMaxMaterials));
  }
  if (layers < 0 || layers > kMaxScheduleRows - 1) {
    out.Add(FindingKind::kScheduleRowCount, Table::kCounts, 0, 0, &pd.NumNewFillLayers,
            "the number of new dredged fill layers " + std::to_string(layers) +
                " is not within 0.." + std::to_string(kMaxScheduleRows - 1));
  }
  for (int c = 1; c <= std::min(materials, kMaxMaterials); ++c) MaterialTests(out, pd, c);
  for (int k = 2; k <= std::min(layers + 1, kMaxScheduleRows); ++k) {
    PrintTimeTests(out, pd, k, true);
  }
  return out.Take();
}

std::vector<Finding> InputDataWarnings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kWarning);
  const int layers = std::clamp<int>(pd.NumFoundationLayers, 0, kMaxFoundationLayers);
  const int materials = std::clamp(MaterialRowCount(pd), 0, kMaxMaterials);
  const int rows = std::clamp<int>(pd.NumScheduleRows, 0, kMaxScheduleRows);
  for (int i = 1; i <= layers; ++i) {
    UndefinedMaterial(out, pd, materials, Table::kFoundationLayer, i, pd.FoundationLayer[i][2],
                      Place{"foundation layer", i});
  }
  DuplicateMaterials(out, pd, materials);
  const bool secondary = pd.SecondaryCompression != 0 || pd.IncompFoundation[7] != 0;
  for (int c = 1; c <= materials; ++c) {
    if (secondary && pd.Material[c][3] == 0) {
      out.Add(FindingKind::kSecondaryWithoutCaCc, Table::kMaterial, c, 0, &pd.Material[c][3],
              MaterialLabel(pd, c) + ": secondary compression is simulated but Ca/Cc is 0");
    }
    MaterialCurveWarnings(out, pd, c);
  }
  UndefinedMaterial(out, pd, materials, Table::kFillSchedule, 1, pd.FillSchedule[1][7],
                    Place{"first dredged fill layer"});
  for (int k = 2; k <= rows; ++k) {
    if (pd.FillSchedule[k][2] > 0) {
      UndefinedMaterial(out, pd, materials, Table::kFillSchedule, k, pd.FillSchedule[k][7],
                        Place{"print time", k - 1, false, ", new fill"});
    }
  }
  PrintTimeOrder(out, pd, 2, rows);
  return out.Take();
}

std::vector<Finding> RestartWarnings(const ProblemData& pd, const SourceLines* lines) {
  Findings out(pd, lines, Severity::kWarning);
  const int materials = std::clamp<int>(pd.NumNewFillMaterials, 0, kMaxMaterials);
  const int lastRow = std::clamp(pd.NumNewFillLayers + 1, 0, kMaxScheduleRows);
  DuplicateMaterials(out, pd, materials);
  for (int c = 1; c <= materials; ++c) MaterialCurveWarnings(out, pd, c);
  PrintTimeOrder(out, pd, 2, lastRow);
  return out.Take();
}

std::string FirstCheckFailure(const ProblemData& problem, CheckMode mode) {
  std::vector<Finding> findings = CheckFindings(problem, mode);
  return findings.empty() ? std::string() : std::move(findings.front().sentence);
}

std::vector<CurveFinding> CurveWarnings(std::span<const CurvePoint> points) {
  std::vector<CurveFinding> out;
  const int n = static_cast<int>(points.size());
  if (n < 3) {
    out.push_back({FindingKind::kFewPoints, 0,
                   n == 0   ? "the curve has no points"
                   : n == 1 ? "the curve has only 1 point"
                            : "the curve has only 2 points"});
  }
  for (int p = 1; p <= n; ++p) {
    const std::string at = "point " + std::to_string(p) + ": ";
    if (p >= 2) {
      const CurvePoint& a = points[p - 2];
      const CurvePoint& b = points[p - 1];
      const double dS = double{b.stress} - a.stress;
      const double dE = double{b.voidRatio} - a.voidRatio;
      const double dK = double{b.permeability} - a.permeability;
      if (!((dS > 0 && dE < 0) || (dS < 0 && dE > 0))) {
        out.push_back({FindingKind::kVoidRatioNotFalling, p,
                       at + "the void ratio does not fall as the effective stress rises (" +
                           PairText(p - 1, a.voidRatio, a.stress) + ", " +
                           PairText(p, b.voidRatio, b.stress) + ")"});
      }
      if (dE != 0 && !((dE > 0 && dK > 0) || (dE < 0 && dK < 0))) {
        out.push_back({FindingKind::kPermeabilityNotFalling, p,
                       at + "the permeability does not fall with the void ratio (" +
                           PairText(p - 1, a.permeability, a.voidRatio) + ", " +
                           PairText(p, b.permeability, b.voidRatio) + ")"});
      }
    }
    if (p >= 2 && p < n) {
      static const char* const kNames[] = {"effective stress", "void ratio", "permeability"};
      const CurvePoint* near[] = {&points[p - 2], &points[p - 1], &points[p]};
      for (int col = 0; col < 3; ++col) {
        auto value = [col](const CurvePoint* q) {
          return col == 0 ? q->stress : col == 1 ? q->voidRatio : q->permeability;
        };
        const double before = value(near[0]), v = value(near[1]), after = value(near[2]);
        if (before < 0 || v < 0 || after < 0) continue;
        if (v > 10 * std::max(before, after) || 10 * v < std::min(before, after)) {
          out.push_back({FindingKind::kValueJump, p,
                         at + "the " + kNames[col] + " " + ShownValue(static_cast<float>(v)) +
                             " jumps by more than ten times from its neighbours (" +
                             ShownValue(static_cast<float>(before)) + " and " +
                             ShownValue(static_cast<float>(after)) + ")"});
        }
      }
    }
  }
  return out;
}

std::string ShownValue(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "infinity" : "-infinity";
  std::string text = SingleText(value);
  if (text[0] == '.') return "0" + text;
  if (text[0] == '-' && text.size() > 1 && text[1] == '.') return "-0" + text.substr(1);
  return text;
}

}  // namespace data
