#include "kvicli/summary.h"

#include <algorithm>
#include <vector>

#include "data/diagnostics.h"
#include "data/file_layout.h"
#include "data/number_field.h"
#include "kvicli/title_text.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

using data::ShownValue;

// A table of text cells printed with right-aligned columns under a heading row.
class TextTable {
 public:
  explicit TextTable(std::vector<std::string> heading) { rows_.push_back(std::move(heading)); }
  void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

  void PrintTo(std::string& out, const std::string& indent) const {
    std::vector<size_t> widths;
    for (const auto& row : rows_) {
      widths.resize(std::max(widths.size(), row.size()));
      for (size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const auto& row : rows_) {
      std::string line = indent;
      for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0) line += "  ";
        line += std::string(widths[i] - row[i].size(), ' ') + row[i];
      }
      out += line + "\n";
    }
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Materials(std::string& out, const data::ProblemData& pd, int count, int foundation) {
  for (int c = 1; c <= std::min(count, data::kMaxMaterials); ++c) {
    const auto& m = pd.Material[c];
    const char* group = c <= foundation ? "foundation" : "dredged fill";
    out += "  material " + std::to_string(c) + " (" + group + "): identification " +
           ShownValue(m[1]) + ", specific gravity " + ShownValue(m[2]) + ", Ca/Cc " +
           ShownValue(m[3]) + ", Cr/Cc " + ShownValue(m[4]) + ", " + ShownValue(m[5]) + " points\n";
    const int points =
        std::clamp(data::CurvePointCount(data::WrittenValue(m[5])), 0, data::kMaxPoints);
    if (points == 0) continue;
    TextTable curve({"point", "void ratio", "effective stress", "permeability"});
    for (int p = 1; p <= points; ++p) {
      curve.Add({std::to_string(p), ShownValue(pd.MaterialCurve[c][1][p]),
                 ShownValue(pd.MaterialCurve[c][2][p]), ShownValue(pd.MaterialCurve[c][3][p])});
    }
    curve.PrintTo(out, "    ");
  }
}

void PrintTimes(std::string& out, const data::ProblemData& pd, int lastRow) {
  const int rows = std::min(lastRow, data::kMaxScheduleRows);
  out += "Print times: " + std::to_string(std::max(rows - 1, 0)) + "\n";
  if (rows < 2) return;
  TextTable table({"no.", "time", "new fill", "void ratio", "material", "sub-layers",
                   "desiccation from", "month", "print option"});
  for (int k = 2; k <= rows; ++k) {
    const auto& r = pd.FillSchedule[k];
    const bool fill = r[2] > 0;
    table.Add({std::to_string(k - 1), ShownValue(r[1]), ShownValue(r[2]),
               fill ? ShownValue(r[6]) : "-", fill ? ShownValue(r[7]) : "-",
               fill ? ShownValue(r[8]) : "-", ShownValue(r[3]), ShownValue(r[4]),
               ShownValue(r[5])});
  }
  table.PrintTo(out, "  ");
}

}  // namespace

std::string ProblemSummary(const data::ProblemData& pd, DataKind kind) {
  std::string out;
  const bool restart = kind == DataKind::kRestartData;
  out += std::string("Kind: ") + (restart ? "restart data" : "input data") + "\n";
  out += "Title: " + sys::Printable(TitleToUtf8(pd.ProblemTitle)) + "\n";
  out += "Continuation option: " + std::to_string(pd.ContinuationOption) +
         (pd.ContinuationOption == 2 ? " (save output in a continuation file)\n"
                                     : " (do not save output for a restart)\n");
  if (restart) {
    out += "New dredged fill materials: " + std::to_string(pd.NumNewFillMaterials) + "\n";
    Materials(out, pd, pd.NumNewFillMaterials, 0);
    PrintTimes(out, pd, pd.NumNewFillLayers + 1);
    return out;
  }
  out += "Execution option: " + std::to_string(pd.ExecutionOption) + "\n";
  out += std::string("Secondary compression: ") +
         (pd.IncompFoundation[7] != 0 ? "simulated\n" : "not simulated\n");

  out += "Incompressible foundation:\n";
  static const char* const kItems[] = {"",
                                       "A. void ratio",
                                       "B. permeability",
                                       "C. length of drainage path",
                                       "D. elevation of the top",
                                       "E. elevation of the external water table",
                                       "F. unit weight of water",
                                       "G. pore pressure at which secondary compression starts"};
  for (int i = 1; i <= data::kIncompFoundationEntries; ++i) {
    out += "  " + std::string(kItems[i]) + ": " + ShownValue(pd.IncompFoundation[i]) + "\n";
  }

  const int layers = std::clamp<int>(pd.NumFoundationLayers, 0, data::kMaxFoundationLayers);
  out += "Compressible foundation: " + Plural(layers, "layer", "layers") + "\n";
  if (layers > 0) {
    TextTable table({"layer", "thickness", "material", "sub-layers"});
    for (int i = 1; i <= layers; ++i) {
      const auto& l = pd.FoundationLayer[i];
      table.Add({std::to_string(i), ShownValue(l[1]), ShownValue(l[2]), ShownValue(l[3])});
    }
    table.PrintTo(out, "  ");
  }

  out += "Materials: " + std::to_string(pd.NumFoundationMaterials) + " foundation, " +
         std::to_string(pd.NumFillMaterials) + " dredged fill\n";
  Materials(out, pd, data::MaterialRowCount(pd), pd.NumFoundationMaterials);

  const auto& f = pd.FillSchedule[1];
  out += "First dredged fill layer: thickness " + ShownValue(f[2]) + ", initial void ratio " +
         ShownValue(f[6]) + ", material " + ShownValue(f[7]) + ", " + ShownValue(f[8]) +
         " sub-layers, desiccation from time period " + ShownValue(f[3]) + " (month " +
         ShownValue(f[4]) + "), print option " + ShownValue(f[5]) + "\n";
  PrintTimes(out, pd, pd.NumScheduleRows);

  out += "Desiccation: desiccation limit " + ShownValue(pd.DesiccationLimit) +
         ", shrinkage limit " + ShownValue(pd.ShrinkageLimit) + ", " +
         std::to_string(pd.DaysPerMonth) + " time periods per month, drainage efficiency " +
         ShownValue(pd.DrainageEfficiency) + "\n";
  out += "  evaporation efficiency " + ShownValue(pd.EvaporationEfficiency) +
         ", saturation at the desiccation limit " + ShownValue(pd.SaturationAtDesiccationLimit) +
         ", maximum drying depth " + ShownValue(pd.MaxDryingDepth) + "\n";
  out += "Climate:\n";
  TextTable climate({"month", "pan evaporation", "rainfall"});
  for (int m = 1; m <= data::kMonths; ++m) {
    climate.Add({std::to_string(m), ShownValue(pd.Climate[1][m]), ShownValue(pd.Climate[2][m])});
  }
  climate.PrintTo(out, "  ");
  return out;
}

}  // namespace kvi
