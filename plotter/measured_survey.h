#pragma once
// Surveyed surface elevations (settlement plates, levelling) to set beside the
// computed surface elevation history: the CSV file they come in and how far
// the computed history lies from them.

#include <string>
#include <string_view>
#include <vector>

#include "system/status.h"

namespace plotter {

struct SurveyPoint {
  double time = 0;
  double elevation = 0;
};

// Reads a CSV of `time,elevation` rows: a header row first that names the two
// columns ("time" and "elevation" in any case and either order, each perhaps
// with a unit: "time (days)", "elevation ft"), blank lines and lines starting
// with '#' skipped, fields separated by commas, a field may be quoted. Any
// other row that is not two finite numbers fails with its line number:
// sys::Code::kCorruption, "NAME, line N: ...". `name` is used in the message
// only. A file that is none, cannot be read or is too large fails with
// "PATH: ...".
sys::Result<std::vector<SurveyPoint>> ParseSurveyCsv(std::string_view text, std::string_view name);
sys::Result<std::vector<SurveyPoint>> ReadSurveyFile(const std::string& path);

// The computed history, sorted by time as the results file gives it.
struct HistoryPoint {
  double time = 0;
  double elevation = 0;
};

// One measurement beside the computed history: `computed` (interpolated at
// its time) only when it lies within the computed period.
struct SurveyRow {
  double time = 0;
  double measured = 0;
  bool inside = false;
  double computed = 0;
};

struct SurveyComparison {
  std::vector<SurveyRow> rows;  // every measurement, in the order of its time
  int compared = 0;             // measurements within the computed period
  int outside = 0;              // measurements before its first or after its last time
  double rms = 0;               // root-mean-square of (computed - measured) over `compared`
};

// The same comparison with the history handed over point by point, in the
// order of its times, so that a history of any length is compared without
// being held.
class SurveyComparer {
 public:
  explicit SurveyComparer(std::vector<SurveyPoint> survey);
  void Add(double time, double elevation);
  // The measurements after the last point count as outside.
  SurveyComparison Finish() const;

 private:
  void Compare(double time, double computed, double measured);
  std::vector<SurveyPoint> survey_;  // sorted by time
  std::size_t next_ = 0;             // first measurement not yet placed
  bool started_ = false;
  HistoryPoint previous_;
  double sum_ = 0;
  SurveyComparison result_;
};

// Compares each measurement with the history interpolated linearly in time
// at the measurement's time. A history with fewer than one point compares
// nothing.
SurveyComparison CompareWithHistory(const std::vector<SurveyPoint>& survey,
                                    const std::vector<HistoryPoint>& history);

}  // namespace plotter
