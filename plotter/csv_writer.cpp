/*
 * Turns the plotted curves, frame levels and survey comparison into rows of CSV files, one file
 * for each stem. The Record functions at the end do nothing when the context has no writer;
 * otherwise they add the frame number and the run's name and pass the curve on. Each row method
 * builds its header, has Start open or find the file, sends its rows through Put and flushes them
 * in Check. All of them share one failure: once it is set, nothing more is written, and Close
 * returns it after committing or dropping the open files.
 */
#include "plotter/csv_writer.h"

#include <charconv>

#include "graphics/graphics.h"

namespace plotter {
namespace {

// Plot kinds and quantities count from 1, so slot 0 is only a filler. A quantity indexes its table
// directly and must lie within 1 to 3.
constexpr const char* kPlots[3] = {"", "foundation", "fill"};
constexpr const char* kQuantities[4] = {"", "excess_pore_water_pressure", "effective_stress",
                                        "void_ratio"};

// The frame being drawn has not been presented yet, hence the one added: with none presented, the
// rows belong to frame 1.
int Frame(const PlotterContext& context) { return context.graphics.FramesPresented() + 1; }

}  // namespace

// Without a format or precision, to_chars gives the shortest text that reads back as the same
// float, whatever the locale: 0.1F becomes "0.1". It writes no terminating null, so the string
// ends at the returned pointer.
std::string CsvNumber(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b".
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) field += c == '"' ? std::string("\"\"") : std::string(1, c);
  return field + "\"";
}

std::string CsvWriter::Column(const char* column, Measure measure) const {
  const std::string unit = UnitName(units_, measure);
  return unit.empty() ? std::string(column) : std::string(column) + "_" + unit;
}

// The comma comes with the field, so a row without run names ends right after its last value.
std::string CsvWriter::RunField(std::string_view run) const {
  return namesRuns_ ? "," + CsvField(run) : std::string();
}

std::string CsvWriter::ProfileFile(int plotKind, int quantity) {
  return std::string(kPlots[plotKind == 1 ? 1 : 2]) + "-" + kQuantities[quantity];
}

std::string CsvWriter::LevelsFile(int plotKind) {
  return std::string(kPlots[plotKind == 1 ? 1 : 2]) + "-levels";
}

sys::Status CsvWriter::Open() { return graphics::PrepareFolder(dir_); }

// A file entry passes through three states: no path (not started), a path with an open file, and a
// path without one (closed). The header is written only on the first call for a stem; later calls
// ignore the one they pass. Null means the caller must write nothing.
graphics::OutputFile* CsvWriter::Start(const std::string& stem, const char* header) {
  if (!failure_.ok()) return nullptr;
  File& f = files_[stem];
  if (f.file) return f.file.get();
  if (!f.path.empty()) return nullptr;  // completed already
  f.path = dir_ + "/" + name_ + "-" + stem + ".csv";
  f.file = std::make_unique<graphics::OutputFile>(force_);
  failure_ = f.file->Begin(f.path);
  if (!failure_.ok()) return nullptr;
  Put(*f.file, std::string(header) + "\r\n");
  return failure_.ok() ? f.file.get() : nullptr;
}

void CsvWriter::Put(graphics::OutputFile& file, std::string_view text) {
  if (!failure_.ok()) return;
  if (sys::Status written = file.Write(text); !written.ok()) failure_ = written;
}

// Rows go out per curve, so that a full disk ends the run at the curve
// that could not be written.
void CsvWriter::Check(const std::string& stem) {
  File& f = files_[stem];
  if (!f.file || !failure_.ok()) return;
  if (sys::Status flushed = f.file->Flush(); !flushed.ok()) failure_ = flushed;
}

// Several runs' curves may go to the same file, told apart by the run column. Points count from 1,
// and when the spans differ in length the surplus values are left out.
void CsvWriter::ProfileCurve(int plotKind, int quantity, int frame, float time,
                             std::span<const float> yValues, std::span<const float> xValues,
                             std::string_view run) {
  const std::string stem = ProfileFile(plotKind, quantity);
  const std::string header =
      "frame," + Column("time", Measure::kTime) + ",point," +
      Column("height_of_solids", Measure::kLength) + "," +
      Column(kQuantities[quantity], quantity == 3 ? Measure::kNone : Measure::kStress) +
      RunHeader();
  graphics::OutputFile* file = Start(stem, header.c_str());
  if (!file) return;
  const std::string prefix = std::to_string(frame) + "," + CsvNumber(time) + ",";
  const std::string suffix = RunField(run) + "\r\n";
  const std::size_t count = std::min(yValues.size(), xValues.size());
  for (std::size_t j = 0; j < count; ++j) {
    const std::string row = prefix + std::to_string(j + 1) + "," + CsvNumber(yValues[j]) + "," +
                            CsvNumber(xValues[j]) + suffix;
    Put(*file, row);
  }
  Check(stem);
}

// Levels are stored from index 1. The last one is listed with drawn 0: a count of 4 gives the
// flags 1, 1, 1, 0.
void CsvWriter::Levels(int plotKind, int frame, const PlotState& state) {
  const std::string stem = LevelsFile(plotKind);
  const std::string header =
      "frame,level," + Column("height_of_solids", Measure::kLength) + ",drawn";
  graphics::OutputFile* file = Start(stem, header.c_str());
  if (!file) return;
  const int count = std::min<int>(state.levelCount, kLevelCapacity);
  for (int i = 1; i <= count; ++i) {
    // Written as the heights of the curves are, in the single precision
    // of the vertical coordinate.
    const std::string row = std::to_string(frame) + "," + std::to_string(i) + "," +
                            CsvNumber(static_cast<float>(state.levels[i])) + "," +
                            (i < count ? "1" : "0") + "\r\n";
    Put(*file, row);
  }
  Check(stem);
}

// A history may arrive in pieces; firstPoint keeps the numbering going across them, so a piece
// starting at 501 numbers its rows 501, 502 and on.
void CsvWriter::HistoryCurve(int frame, std::span<const float> times,
                             std::span<const float> elevations, std::int64_t firstPoint,
                             std::string_view run) {
  // frame, time, point first, as in the profile files.
  const std::string header = "frame," + Column("time", Measure::kTime) + ",point," +
                             Column("surface_elevation", Measure::kLength) + RunHeader();
  graphics::OutputFile* file = Start(kHistoryFile, header.c_str());
  if (!file) return;
  const std::string suffix = RunField(run) + "\r\n";
  const std::size_t count = std::min(times.size(), elevations.size());
  for (std::size_t j = 0; j < count; ++j) {
    const std::string row = std::to_string(frame) + "," + CsvNumber(times[j]) + "," +
                            std::to_string(firstPoint + static_cast<std::int64_t>(j)) + "," +
                            CsvNumber(elevations[j]) + suffix;
    Put(*file, row);
  }
  Check(kHistoryFile);
}

void CsvWriter::Survey(const SurveyComparison& comparison) {
  const std::string header =
      Column("time", Measure::kTime) + "," + Column("measured", Measure::kLength) + "," +
      Column("computed", Measure::kLength) + "," + Column("difference", Measure::kLength);
  graphics::OutputFile* file = Start(kSurveyFile, header.c_str());
  if (!file) return;
  for (const SurveyRow& r : comparison.rows) {
    std::string row = CsvNumber(static_cast<float>(r.time)) + "," +
                      CsvNumber(static_cast<float>(r.measured)) + ",";
    // The difference is computed minus measured, taken before narrowing to float: 2.75 against 2.7
    // gives 0.05. Outside the period the single comma leaves both last fields empty, as in
    // "-5,40,,".
    if (r.inside) {
      row += CsvNumber(static_cast<float>(r.computed)) + "," +
             CsvNumber(static_cast<float>(r.computed - r.measured));
    } else {
      row += ",";
    }
    row += "\r\n";
    Put(*file, row);
  }
  Check(kSurveyFile);
}

// Moving the file out while its path stays marks the stem as closed, so Start will not open it
// again and overwrite the result. After a failure the remaining files are destroyed without a
// commit, while those committed before it stay.
sys::Status CsvWriter::Close() {
  for (auto& [stem, f] : files_) {
    if (!f.file) continue;
    std::unique_ptr<graphics::OutputFile> file = std::move(f.file);
    if (!failure_.ok()) continue;  // abandoned as it goes
    if (sys::Status status = file->Commit(); !status.ok()) failure_ = status;
  }
  return failure_;
}

void RecordProfileCurve(PlotterContext& context, int plotKind, int quantity, bool newFrame,
                        float time, std::span<const float> yValues,
                        std::span<const float> xValues) {
  if (!context.csv) return;
  const int frame = Frame(context);
  // Levels belong to the frame, not to the curve, so they are written only with the curve that
  // opens a new frame.
  if (newFrame) context.csv->Levels(plotKind, frame, context.state);
  context.csv->ProfileCurve(plotKind, quantity, frame, time, yValues, xValues, context.runName);
}

void RecordHistoryCurve(PlotterContext& context, std::span<const float> times,
                        std::span<const float> elevations, std::int64_t firstPoint) {
  if (context.csv)
    context.csv->HistoryCurve(Frame(context), times, elevations, firstPoint, context.runName);
}

void RecordOtherProfileCurve(PlotterContext& context, int plotKind, int quantity, float time,
                             std::span<const float> yValues, std::span<const float> xValues,
                             std::string_view run) {
  if (context.csv)
    context.csv->ProfileCurve(plotKind, quantity, Frame(context), time, yValues, xValues, run);
}

void RecordOtherHistoryCurve(PlotterContext& context, std::span<const float> times,
                             std::span<const float> elevations, std::int64_t firstPoint,
                             std::string_view run) {
  if (context.csv) context.csv->HistoryCurve(Frame(context), times, elevations, firstPoint, run);
}

}  // namespace plotter
