#pragma once
// Every curve as plotted, as CSV files (RFC 4180: a header row, CRLF line
// ends, "." decimals, each number written so that it reads back to the same
// float): one file per profile plot and quantity, one for the surface
// elevation history, and the levels of each profile plot in a small file of
// their own. Each row carries the frame number the curve was drawn on.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "graphics/device.h"
#include "graphics/output_files.h"
#include "plotter/measured_survey.h"
#include "plotter/plot_context.h"
#include "plotter/plot_style.h"

namespace plotter {

class CsvWriter {
 public:
  // Files are DIR/<name>-foundation-void_ratio.csv and the like.
  // `force`: root writes over files without any write bit. With `units`, the
  // headers name the unit of each column ("height_of_solids_ft").
  CsvWriter(std::string dir, std::string name, bool force = false, Units units = Units::kNone)
      : dir_(std::move(dir)), name_(std::move(name)), force_(force), units_(units) {}
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  // Makes the folder when missing and checks that it can be written.
  sys::Status Open();
  // Runs are compared: every curve file gets a last column, `run`, naming
  // the run each row belongs to (before the first row is written).
  void NameRuns() { namesRuns_ = true; }
  // A profile curve (PlotKind 1 or 2, Quantity 1 to 3) drawn on `frame`;
  // `run` is written only when NameRuns was called.
  void ProfileCurve(int plotKind, int quantity, int frame, float time,
                    std::span<const float> yValues, std::span<const float> xValues,
                    std::string_view run = {});
  // The levels in use on a new frame of a profile plot (those drawn as
  // lines, and the last, which is not).
  void Levels(int plotKind, int frame, const PlotState& state);
  // The surface elevation history, drawn on `frame`; a long one comes in
  // pieces, `firstPoint` numbering the first point of each.
  void HistoryCurve(int frame, std::span<const float> times, std::span<const float> elevations,
                    std::int64_t firstPoint = 1, std::string_view run = {});
  // The survey beside the computed history: time, measured, computed and
  // their difference (computed - measured), the last two empty for a
  // measurement outside the computed period.
  void Survey(const SurveyComparison& comparison);
  // Completes every file (written under a temporary name, then renamed).
  sys::Status Close();
  // The first write that failed, or an ok status.
  const sys::Status& Failure() const { return failure_; }

  // The file names, for the tests and the documentation.
  static std::string ProfileFile(int plotKind, int quantity);
  static std::string LevelsFile(int plotKind);
  static constexpr const char* kHistoryFile = "surface_elevation";
  static constexpr const char* kSurveyFile = "survey";

 private:
  struct File {
    std::unique_ptr<graphics::OutputFile> file;  // null when not started or completed
    std::string path;
  };
  // The file `stem` under the name, opened with `header` on first use;
  // null after a failure.
  graphics::OutputFile* Start(const std::string& stem, const char* header);
  // Adds `text` to the file `stem`, remembering the first failure.
  void Put(graphics::OutputFile& file, std::string_view text);
  void Check(const std::string& stem);

  // The `run` column's header and field of a row, when runs are named.
  std::string RunHeader() const { return namesRuns_ ? ",run" : ""; }
  std::string RunField(std::string_view run) const;

  std::string dir_;
  std::string name_;
  bool force_ = false;
  Units units_;
  bool namesRuns_ = false;
  // `column` with the unit of `measure` when units are given.
  std::string Column(const char* column, Measure measure) const;
  std::map<std::string, File> files_;
  sys::Status failure_;
};

// Writes `value` in the shortest form that reads back to the same float.
std::string CsvNumber(float value);
// `text` as one CSV field: quoted when it holds a comma, a quote or a line end.
std::string CsvField(std::string_view text);

// Hands the curve just drawn to the CSV writer of the context, if any: the
// rows of the curve and, on a new frame of a profile plot, its levels.
void RecordProfileCurve(PlotterContext& context, int plotKind, int quantity, bool newFrame,
                        float time, std::span<const float> yValues, std::span<const float> xValues);
void RecordHistoryCurve(PlotterContext& context, std::span<const float> times,
                        std::span<const float> elevations, std::int64_t firstPoint = 1);
// The same for a compared run's curves (`run`: its name as given), which
// carry no levels.
void RecordOtherProfileCurve(PlotterContext& context, int plotKind, int quantity, float time,
                             std::span<const float> yValues, std::span<const float> xValues,
                             std::string_view run);
void RecordOtherHistoryCurve(PlotterContext& context, std::span<const float> times,
                             std::span<const float> elevations, std::int64_t firstPoint,
                             std::string_view run);

}  // namespace plotter
