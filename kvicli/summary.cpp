/*
 * Builds the text sheet that describes a problem, and numbers the raw lines of a text for the part
 * such a sheet could not cover. ProblemSummary walks the problem data from the title on and hands
 * text lines to a Sheet, together with the address of the value they show. Sheet turns that
 * address into a file line, puts it before the text and goes silent at the first value a stopped
 * read did not reach. The order of the calls therefore decides what a cut sheet still holds.
 * Materials and PrintTimes write the tables that both kinds of data share.
 */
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

// Must differ from 0: Add takes 0 as "not read" and may end the sheet there, while a negative line
// gives a blank number and never ends it.
constexpr int kHeading = -1;         // a line that shows no value of the file
constexpr size_t kColumnWidth = 10;  // the least width of a table column

// The summary being written: each line after the file line of its values (blank for headings).
// A read that stopped early ends the sheet at the first value it did not reach.
class Sheet {
 public:
  // Keeps a reference and a pointer, so the problem data and the source lines must outlive the
  // sheet.
  Sheet(const data::ProblemData& pd, const data::SourceLines* lines) : pd_(pd), lines_(lines) {}

  // The file line of the value at `value`, 0 when it was not read or nothing is known.
  int LineOf(const void* value) const {
    if (!lines_) return 0;
    // The title line opens every data file; a read that did not stop there has been past it.
    if (value == &pd_.ProblemTitle || value == &pd_.ContinuationOption) {
      return lines_->failureLine() == 1 ? 0 : 1;
    }
    return lines_->LineOf(pd_, value);
  }

  void Heading(const std::string& text) { Add(text, kHeading); }
  void Value(const std::string& text, const void* value) { Add(text, LineOf(value)); }

  void Add(const std::string& text, int line) {
    // Once stopped, later lines are dropped, headings too, so callers can go on adding without a
    // test of their own.
    if (stopped_) return;
    if (lines_ && lines_->failureLine() > 0 && line == 0) {
      stopped_ = true;
      return;
    }
    if (lines_) {
      std::string number = line > 0 ? std::to_string(line) : "";
      out_ += std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + "  ";
    }
    out_ += text + "\n";
  }

  // A table row: cells right-aligned in columns of fixed widths (the heading's, at least
  // kColumnWidth), so that a wider value moves nothing on the other rows.
  static std::string Row(const std::vector<std::string>& cells,
                         const std::vector<std::string>& heading) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
      // With the heading "point", "void ratio", "effective stress" the widths are 10, 10 and 16. A
      // cell beyond the heading's end gets 10.
      const size_t width =
          std::max(kColumnWidth, i < heading.size() ? heading[i].size() : size_t{0});
      if (i > 0) line += "  ";
      // A cell wider than its column is written whole and shifts the rest of its own row; the test
      // also keeps the subtraction from wrapping below zero.
      if (cells[i].size() < width) line += std::string(width - cells[i].size(), ' ');
      line += cells[i];
    }
    return line;
  }

  // Moves the text out, so this is the last call on a sheet.
  std::string Take() { return std::move(out_); }

 private:
  const data::ProblemData& pd_;
  const data::SourceLines* lines_;
  bool stopped_ = false;
  std::string out_;
};

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Material rows are numbered from 1, the foundation's first: with count 3 and foundation 2, rows 1
// and 2 are foundation and row 3 is dredged fill. Restart data passes 0 for foundation, which
// makes them all dredged fill.
void Materials(Sheet& sheet, const data::ProblemData& pd, int count, int foundation) {
  const std::vector<std::string> heading = {"point", "void ratio", "effective stress",
                                            "permeability"};
  for (int c = 1; c <= std::min(count, data::kMaxMaterials); ++c) {
    // A reference, not a copy: LineOf finds a value by its address, which has to lie inside pd.
    const auto& m = pd.Material[c];
    const char* group = c <= foundation ? "foundation" : "dredged fill";
    sheet.Value("  material " + std::to_string(c) + " (" + group + "): identification " +
                    ShownValue(m[data::kMaterialId]) + ", specific gravity " +
                    ShownValue(m[data::kSpecificGravity]) + ", Ca/Cc " +
                    ShownValue(m[data::kSecondaryRatio]) + ", Cr/Cc " +
                    ShownValue(m[data::kRecompressionRatio]) + ", " +
                    ShownValue(m[data::kCurvePointCount]) + " points",
                &m[data::kMaterialId]);
    // The line above shows the count as the data holds it; the loop needs it held within the
    // table, so a count beyond kMaxPoints still reads no further than the last point.
    const int points = std::clamp(
        data::CurvePointCount(data::WrittenValue(m[data::kCurvePointCount])), 0, data::kMaxPoints);
    if (points == 0) continue;
    sheet.Heading("    " + Sheet::Row(heading, heading));
    for (int p = 1; p <= points; ++p) {
      const auto& curve = pd.MaterialCurve[c];
      // The row takes its file line from the void ratio, whose address stands for the whole point.
      sheet.Value("    " + Sheet::Row({std::to_string(p), ShownValue(curve[data::kVoidRatio][p]),
                                       ShownValue(curve[data::kEffectiveStress][p]),
                                       ShownValue(curve[data::kPermeability][p])},
                                      heading),
                  &curve[data::kVoidRatio][p]);
    }
  }
}

// Lists schedule rows 2 to lastRow; row 1 is the first fill layer, which ProblemSummary describes
// on its own. A lastRow of 5 gives 4 print times, numbered 1 to 4. `count` is the address of the
// field the number came from, used for its file line.
void PrintTimes(Sheet& sheet, const data::ProblemData& pd, int lastRow, const void* count) {
  const int rows = std::min(lastRow, data::kMaxScheduleRows);
  sheet.Value("Print times: " + std::to_string(std::max(rows - 1, 0)), count);
  if (rows < 2) return;
  const std::vector<std::string> heading = {
      "no.",         "time",       "new fill",         "void ratio",
      "material",    "sub-layers", "desiccation from", "month",
      "print option"};
  sheet.Heading("  " + Sheet::Row(heading, heading));
  for (int k = 2; k <= rows; ++k) {
    const auto& r = pd.FillSchedule[k];
    // Without new fill the row's void ratio, material and sub-layers are shown as "-", whatever
    // the table holds there.
    const bool fill = r[data::kFillThickness] > 0;
    sheet.Value("  " + Sheet::Row({std::to_string(k - 1), ShownValue(r[data::kPrintTime]),
                                   ShownValue(r[data::kFillThickness]),
                                   fill ? ShownValue(r[data::kFillVoidRatio]) : "-",
                                   fill ? ShownValue(r[data::kFillMaterial]) : "-",
                                   fill ? ShownValue(r[data::kFillSubLayers]) : "-",
                                   ShownValue(r[data::kDesiccationPeriods]),
                                   ShownValue(r[data::kDesiccationMonth]),
                                   ShownValue(r[data::kPrintOption])},
                                  heading),
                &r[data::kPrintTime]);
  }
}

}  // namespace

// Values are added in a fixed order, and a value the read did not reach hides those added after
// it. A new line therefore belongs where its value stands in the file, or a cut sheet loses values
// that were read.
std::string ProblemSummary(const data::ProblemData& pd, DataKind kind,
                           const data::SourceLines* lines) {
  Sheet sheet(pd, lines);
  const bool restart = kind == DataKind::kRestartData;
  sheet.Value(std::string("Kind: ") + (restart ? "restart data" : "input data"), &pd.ProblemTitle);
  sheet.Value("Title: " + sys::Printable(TitleToUtf8(pd.ProblemTitle)), &pd.ProblemTitle);
  sheet.Value("Continuation option: " + std::to_string(pd.ContinuationOption) +
                  (pd.ContinuationOption == 2 ? " (save output in a continuation file)"
                                              : " (do not save output for a restart)"),
              &pd.ContinuationOption);
  if (restart) {
    sheet.Value("New dredged fill materials: " + std::to_string(pd.NumNewFillMaterials),
                &pd.NumNewFillMaterials);
    Materials(sheet, pd, pd.NumNewFillMaterials, 0);
    // PrintTimes wants the last row, and the new layers begin at row 2: 3 new layers fill rows 2
    // to 4.
    PrintTimes(sheet, pd, pd.NumNewFillLayers + 1, &pd.NumNewFillLayers);
    return sheet.Take();
  }
  sheet.Value("Execution option: " + std::to_string(pd.ExecutionOption), &pd.ExecutionOption);
  // There is no separate switch: a pressure of 0 in this entry means that secondary compression is
  // off.
  sheet.Value(std::string("Secondary compression: ") +
                  (pd.IncompFoundation[data::kSecondaryCompressionPressure] != 0 ? "simulated"
                                                                                 : "not simulated"),
              &pd.IncompFoundation[data::kSecondaryCompressionPressure]);

  sheet.Heading("Incompressible foundation:");
  // Indexed by the entry number, which starts at 1, so the first text is a filler. The list must
  // reach kIncompFoundationEntries, as the loop below reads it up to that index.
  static const char* const kItems[] = {"",
                                       "A. void ratio",
                                       "B. permeability",
                                       "C. length of drainage path",
                                       "D. elevation of the top",
                                       "E. elevation of the external water table",
                                       "F. unit weight of water",
                                       "G. pore pressure at which secondary compression starts"};
  for (int i = 1; i <= data::kIncompFoundationEntries; ++i) {
    sheet.Value("  " + std::string(kItems[i]) + ": " + ShownValue(pd.IncompFoundation[i]),
                &pd.IncompFoundation[i]);
  }

  // The explicit int lets the field and the limits differ in type. The clamped number is also the
  // one printed.
  const int layers = std::clamp<int>(pd.NumFoundationLayers, 0, data::kMaxFoundationLayers);
  sheet.Value("Compressible foundation: " + Plural(layers, "layer", "layers"),
              &pd.NumFoundationLayers);
  if (layers > 0) {
    const std::vector<std::string> heading = {"layer", "thickness", "material", "sub-layers"};
    sheet.Heading("  " + Sheet::Row(heading, heading));
    for (int i = 1; i <= layers; ++i) {
      const auto& l = pd.FoundationLayer[i];
      sheet.Value("  " + Sheet::Row({std::to_string(i), ShownValue(l[data::kLayerThickness]),
                                     ShownValue(l[data::kLayerMaterial]),
                                     ShownValue(l[data::kLayerSubLayers])},
                                    heading),
                  &l[data::kLayerThickness]);
    }
  }

  sheet.Value("Materials: " + std::to_string(pd.NumFoundationMaterials) + " foundation, " +
                  std::to_string(pd.NumFillMaterials) + " dredged fill",
              &pd.NumFoundationMaterials);
  Materials(sheet, pd, data::MaterialRowCount(pd), pd.NumFoundationMaterials);

  const auto& f = pd.FillSchedule[1];
  sheet.Value("First dredged fill layer: thickness " + ShownValue(f[data::kFillThickness]) +
                  ", initial void ratio " + ShownValue(f[data::kFillVoidRatio]) + ", material " +
                  ShownValue(f[data::kFillMaterial]) + ", " + ShownValue(f[data::kFillSubLayers]) +
                  " sub-layers, desiccation from time period " +
                  ShownValue(f[data::kDesiccationPeriods]) + " (month " +
                  ShownValue(f[data::kDesiccationMonth]) + "), print option " +
                  ShownValue(f[data::kPrintOption]),
              &f[data::kFillThickness]);
  PrintTimes(sheet, pd, pd.NumScheduleRows, &pd.NumScheduleRows);

  // Several values share this line, and the file line before it is that of the first, the
  // desiccation limit.
  sheet.Value(
      "Desiccation: desiccation limit " + ShownValue(pd.DesiccationLimit) + ", shrinkage limit " +
          ShownValue(pd.ShrinkageLimit) + ", " + std::to_string(pd.DaysPerMonth) +
          " time periods per month, drainage efficiency " + ShownValue(pd.DrainageEfficiency),
      &pd.DesiccationLimit);
  sheet.Value("  evaporation efficiency " + ShownValue(pd.EvaporationEfficiency) +
                  ", saturation at the desiccation limit " +
                  ShownValue(pd.SaturationAtDesiccationLimit) + ", maximum drying depth " +
                  ShownValue(pd.MaxDryingDepth),
              &pd.EvaporationEfficiency);
  sheet.Heading("Climate:");
  const std::vector<std::string> heading = {"month", "pan evaporation", "rainfall"};
  sheet.Heading("  " + Sheet::Row(heading, heading));
  for (int m = 1; m <= data::kMonths; ++m) {
    sheet.Value(
        "  " + Sheet::Row({std::to_string(m), ShownValue(pd.Climate[data::kPanEvaporation][m]),
                           ShownValue(pd.Climate[data::kRainfall][m])},
                          heading),
        &pd.Climate[data::kPanEvaporation][m]);
  }
  return sheet.Take();
}

// Lines before `first` are still counted, so the numbers match the file. A last line without a
// line end is included, and a final line end adds no empty line: "a\nb\n" gives two lines. A
// `first` past the end gives an empty string.
std::string RawLinesFrom(std::string_view text, int first) {
  std::string out;
  int number = 1;
  for (size_t at = 0; at < text.size(); ++number) {
    size_t end = text.find('\n', at);
    const size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    // Files with CR LF line ends would otherwise pass the CR on to Printable as part of the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number >= first) {
      const std::string n = std::to_string(number);
      // Same 5 columns and two spaces as Sheet::Add, so these lines align under a summary that was
      // cut short.
      out += std::string(n.size() < 5 ? 5 - n.size() : 0, ' ') + n + "  " + sys::Printable(line) +
             "\n";
    }
    at = next;
  }
  return out;
}

}  // namespace kvi
