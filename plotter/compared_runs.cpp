/*
 * Brings other runs and a survey into the main run's plots. ProfileCompanions holds an open index
 * per run: Open, then Load for a time, after which Extend, Leaves, Draw and Record work on the
 * curves that were loaded. HistoryCompanions reads each history twice: Open checks the file and
 * takes its count and extent, and Draw reads it again in pieces. The legends and the drawing
 * derive style and colour from the run's position, 0 for the main run and i + 1 for the others,
 * and must keep to that to agree. CheckComparedRuns tries the files beforehand and words the first
 * problem found.
 */
#include "plotter/compared_runs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

#include "graphics/code_page_text.h"
#include "plotter/csv_writer.h"
#include "plotter/results_plots.h"

namespace plotter {

// The part after the last '/': "runs/a1" gives "a1". A name that is empty or ends in '/' leaves
// nothing and is shown as "(no name)".
std::string RunLabel(const std::string& baseName) {
  const std::size_t slash = baseName.find_last_of('/');
  std::string name = slash == std::string::npos ? baseName : baseName.substr(slash + 1);
  return name.empty() ? "(no name)" : graphics::FontText(name);
}

// Without other runs there are no rows, and DrawLegend then draws nothing. The rows share colour
// 1, so on a profile the line pattern alone tells the runs apart.
std::vector<LegendRow> ProfileLegend(const ComparedRuns& runs) {
  std::vector<LegendRow> rows;
  if (runs.otherBaseNames.empty()) return rows;
  rows.push_back({RunLabel(runs.mainBaseName), 1, LegendRow::Sample::kLine, RunLineStyle(0)});
  for (std::size_t i = 0; i < runs.otherBaseNames.size(); ++i) {
    const int run = static_cast<int>(i) + 1;
    rows.push_back(
        {RunLabel(runs.otherBaseNames[i]), 1, LegendRow::Sample::kLine, RunLineStyle(run)});
  }
  return rows;
}

// Steps through the curve colours once per run, starting from 1 for the main run. HistoryLegend
// and HistoryCompanions::Draw both call this, which keeps sample and curve in one colour.
int HistoryColour(int run) {
  int colour = 1;
  for (int i = 0; i < run; ++i) colour = NextCurveColour(colour);
  return colour;
}

std::vector<LegendRow> HistoryLegend(const ComparedRuns& runs, bool withFigures) {
  std::vector<LegendRow> rows;
  if (!runs.otherBaseNames.empty()) {
    rows.push_back(
        {RunLabel(runs.mainBaseName), HistoryColour(0), LegendRow::Sample::kLine, RunLineStyle(0)});
    for (std::size_t i = 0; i < runs.otherBaseNames.size(); ++i) {
      const int run = static_cast<int>(i) + 1;
      rows.push_back({RunLabel(runs.otherBaseNames[i]), HistoryColour(run),
                      LegendRow::Sample::kLine, RunLineStyle(run)});
    }
  }
  // Independent of the other runs: a main run with just a survey gets the "measured" row without a
  // row for itself.
  if (runs.hasSurvey) {
    rows.push_back({"measured", 1, LegendRow::Sample::kSurvey, 0xFFFF});
    if (withFigures) {
      for (const std::string& note : ComparisonNotes(runs.comparison)) {
        rows.push_back({note, 1, LegendRow::Sample::kNone, 0xFFFF});
      }
    }
  }
  return rows;
}

// With rms 0.12347, 3 compared and 1 outside this reads "Measured: RMS difference 0.1235 over 3
// measurements, 1 outside the computed period". With nothing compared the rms is left out.
std::string ComparisonLine(const SurveyComparison& c) {
  char rms[32];
  std::snprintf(rms, sizeof rms, "%.4g", c.rms);
  std::string line = "Measured: ";
  line += c.compared > 0
              ? std::string("RMS difference ") + rms + " over " + std::to_string(c.compared) +
                    " measurement" + (c.compared == 1 ? "" : "s")
              : std::string("no measurement within the computed period");
  return line + ", " + std::to_string(c.outside) + " outside the computed period";
}

// Short forms for the narrow legend; an RMS without measurements behind it is shown as "-".
std::vector<std::string> ComparisonNotes(const SurveyComparison& c) {
  char rms[32];
  std::snprintf(rms, sizeof rms, "%.4g", c.rms);
  return {c.compared > 0 ? std::string("RMS ") + rms : std::string("RMS -"),
          "outside " + std::to_string(c.outside)};
}

// Starts from an empty list, so a null `runs` simply closes the runs of an earlier call. The first
// file that fails ends the call; runs opened before it stay in the list.
sys::Status ProfileCompanions::Open(const ComparedRuns* runs, int plotKind) {
  runs_.clear();
  if (!runs) return sys::Status::Ok();
  for (std::size_t i = 0; i < runs->otherBaseNames.size(); ++i) {
    const std::string& baseName = runs->otherBaseNames[i];
    auto run = std::make_unique<Run>();
    // otherNames may be shorter than otherBaseNames; the base name then serves as the name.
    run->name = i < runs->otherNames.size() ? runs->otherNames[i] : baseName;
    const std::string fileName = baseName + (plotKind == 1 ? ".skc" : ".skd");
    if (sys::Status opened = run->index.Open(fileName, plotKind); !opened.ok()) return opened;
    runs_.push_back(std::move(run));
  }
  return sys::Status::Ok();
}

// False means that memory ran out. A run that has no block for this time, or whose block cannot be
// read, is no error: it stays unloaded and the other methods pass over it.
bool ProfileCompanions::Load(float time, int quantity) {
  for (auto& run : runs_) {
    // Cleared before the search, or a run without this time would show the curve of the previous
    // one.
    run->loaded = false;
    const RunIndex::Block* block = run->index.Find(time);
    if (!block) continue;
    try {
      // Sized before the call, as ReadBlock fills the two vectors in place.
      run->yValues.assign(static_cast<std::size_t>(block->pointCount), 0.0F);
      run->xValues.assign(static_cast<std::size_t>(block->pointCount), 0.0F);
    } catch (const std::bad_alloc&) {
      return false;
    }
    run->loaded = run->index.ReadBlock(*block, quantity, run->yValues, run->xValues);
  }
  return true;
}

void ProfileCompanions::Extend(CurveExtent& extent) const {
  for (const auto& run : runs_) {
    // The qualifier is needed: inside the class, Extend alone would name the member function.
    if (run->loaded) plotter::Extend(extent, run->yValues, run->xValues);
  }
}

// True as soon as one loaded point lies beyond the shown limits; a point exactly on a limit is
// still inside. The x limits come as separate arguments, the y limits from `shown`.
bool ProfileCompanions::Leaves(float shownXMax, float shownXMin, const PlotRange& shown) const {
  for (const auto& run : runs_) {
    if (!run->loaded) continue;
    for (float x : run->xValues) {
      if (x > shownXMax || x < shownXMin) return true;
    }
    for (float y : run->yValues) {
      if (y > shown.YMax || y < shown.YMin) return true;
    }
  }
  return false;
}

void ProfileCompanions::Draw(PlotterContext& context, int colour) const {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    if (!runs_[i]->loaded) continue;
    // The style follows the position in runs_, not the number of curves drawn: if run 1 lacks this
    // time, run 2 still gets style 2, as in the legend.
    DrawStyledCurve(context, colour, RunLineStyle(static_cast<int>(i) + 1), runs_[i]->yValues,
                    runs_[i]->xValues);
  }
}

void ProfileCompanions::Record(PlotterContext& context, int plotKind, int quantity,
                               float time) const {
  for (const auto& run : runs_) {
    if (run->loaded)
      RecordOtherProfileCurve(context, plotKind, quantity, time, run->yValues, run->xValues,
                              run->name);
  }
}

namespace {
// Points held in memory at a time when a history is drawn. It must be at least 2, since one place
// in a later piece goes to the point carried over.
constexpr std::size_t kHistoryPiece = 4096;
}

sys::Status HistoryCompanions::Open(const ComparedRuns* runs) {
  // Keeps the pointer for the survey that Extend and DrawSurvey read, so `runs` must outlive those
  // calls.
  runs_ = runs;
  others_.clear();
  if (!runs) return sys::Status::Ok();
  for (std::size_t i = 0; i < runs->otherBaseNames.size(); ++i) {
    const std::string& baseName = runs->otherBaseNames[i];
    auto run = std::make_unique<Run>();
    run->name = i < runs->otherNames.size() ? runs->otherNames[i] : baseName;
    run->fileName = baseName + ".kvp";
    run->in.open(run->fileName, std::ios::binary);
    if (!run->in) return sys::Status::Error("Error: cannot open " + run->fileName);
    run->reader = std::make_unique<ResultsReader>(run->in);
    float pair[2] = {0, 0};
    ReadStatus status;
    // Reads the whole file once, so that a bad line is reported before drawing begins and Draw
    // knows how many points to expect.
    while ((status = run->reader->Read(pair)) != ReadStatus::kEndOfFile) {
      if (status != ReadStatus::kSuccess) {
        return sys::Status::Failure(sys::Code::kCorruption,
                                    "Error: cannot read " + run->fileName + ", line " +
                                        std::to_string(run->reader->LineNumber()));
      }
      ++run->count;
      // The pair is time, then elevation; Extend takes the y values first. Spans of one value let
      // the extent grow without holding the history.
      plotter::Extend(run->extent, {&pair[1], 1}, {&pair[0], 1});
    }
    // Asked after the loop because an overlong field is flagged on the reader and not returned as
    // a status.
    if (run->reader->FieldTooLong()) {
      return sys::Status::Failure(sys::Code::kCorruption,
                                  "Error: a field longer than " +
                                      std::to_string(ResultsReader::kMaxField) + " characters in " +
                                      run->fileName + ", line " +
                                      std::to_string(run->reader->LineNumber()));
    }
    // Draw does not rewind, so one Open serves one Draw.
    run->reader->Rewind();
    others_.push_back(std::move(run));
  }
  return sys::Status::Ok();
}

// The name points into others_ and is gone after the next Open; null when each run has at least
// one point.
const std::string* HistoryCompanions::EmptyRun() const {
  for (const auto& run : others_)
    if (run->count == 0) return &run->fileName;
  return nullptr;
}

// Returns an empty string when the files that the requested plots need can be used, else the first
// problem as "--with NAME: reason".
std::string CheckComparedRuns(const ComparedRuns& runs, bool foundation, bool fill, bool history) {
  // The readers' messages start "Error: "; here the run comes first.
  auto named = [](const std::string& baseName, std::string reason) {
    if (reason.rfind("Error: ", 0) == 0) reason.erase(0, 7);
    return "--with " + baseName + ": " + reason;
  };
  for (const std::string& baseName : runs.otherBaseNames) {
    for (const int kind : {1, 2}) {
      if (!(kind == 1 ? foundation : fill)) continue;
      const std::string fileName = baseName + (kind == 1 ? ".skc" : ".skd");
      RunIndex index;
      if (sys::Status opened = index.Open(fileName, kind); !opened.ok()) {
        return named(baseName, opened.message());
      }
      // As the main run's: a file without a line is empty (no levels, no blocks is a file).
      std::error_code ec;
      // On an error file_size returns the largest value, not 0, so a failed size query does not
      // count as empty.
      if (std::filesystem::file_size(fileName, ec) == 0 && !ec) {
        return named(baseName, fileName + " is empty");
      }
    }
    if (!history) continue;
    // A list of one run lets Open do the full read of its history, and any failure belongs to this
    // base name.
    ComparedRuns one;
    one.otherBaseNames = {baseName};
    HistoryCompanions companions;
    if (sys::Status opened = companions.Open(&one); !opened.ok()) {
      return named(baseName, opened.message());
    }
    if (const std::string* empty = companions.EmptyRun()) {
      return named(baseName, *empty + " is empty");
    }
  }
  return {};
}

void HistoryCompanions::Extend(CurveExtent& extent) const {
  auto take = [&extent](double x, double y) {
    if (extent.empty) {
      extent = {false, x, x, y, y};
      return;
    }
    extent.xMax = std::max(extent.xMax, x);
    extent.xMin = std::min(extent.xMin, x);
    extent.yMax = std::max(extent.yMax, y);
    extent.yMin = std::min(extent.yMin, y);
  };
  // Measurements outside the computed period are counted, not shown, so
  // they do not stretch the time axis; the main history sets that period.
  const CurveExtent computed = extent;
  // The two opposite corners of a run's extent are enough to widen all four limits.
  for (const auto& run : others_) {
    if (run->extent.empty) continue;
    take(run->extent.xMax, run->extent.yMax);
    take(run->extent.xMin, run->extent.yMin);
  }
  // Tested against the copy taken above, not the widened extent, so a longer companion run does
  // not let more measurements in. Without a main history there is no period, and the survey adds
  // nothing.
  if (runs_ && runs_->hasSurvey && !computed.empty) {
    for (const SurveyPoint& p : runs_->survey)
      if (p.time >= computed.xMin && p.time <= computed.xMax) take(p.time, p.elevation);
  }
}

sys::Status HistoryCompanions::Draw(PlotterContext& context) {
  for (std::size_t i = 0; i < others_.size(); ++i) {
    Run& run = *others_[i];
    const int colour = HistoryColour(static_cast<int>(i) + 1);
    const std::uint16_t style = RunLineStyle(static_cast<int>(i) + 1);
    std::vector<float> xs, ys;
    try {
      // A short history gets a buffer of its own size, a long one that of a piece.
      const auto piece = static_cast<std::size_t>(
          std::min<std::int64_t>(run.count, static_cast<std::int64_t>(kHistoryPiece)));
      xs.resize(piece);
      ys.resize(piece);
    } catch (const std::bad_alloc&) {
      return sys::Status::Error(kNoMemory);
    }
    // Each piece starts with the last point of the one before.
    std::size_t held = 0;
    bool continues = false;
    float pair[2] = {0, 0};
    for (std::int64_t j = 0; j < run.count; ++j) {
      if (run.reader->Read(pair) != ReadStatus::kSuccess) {
        return sys::Status::Failure(sys::Code::kCorruption,
                                    "Error: cannot read " + run.fileName + ", line " +
                                        std::to_string(run.reader->LineNumber()));
      }
      xs[held] = pair[0];
      ys[held] = pair[1];
      ++held;
      // A piece is drawn when the buffer is full or the last point has been read, so a remainder
      // is not lost.
      if (held == xs.size() || j + 1 == run.count) {
        const auto pieceY = std::span(ys).first(held), pieceX = std::span(xs).first(held);
        DrawStyledCurve(context, colour, style, pieceY, pieceX, continues);
        // The point carried over from the piece before is in the CSV already.
        const std::size_t fresh = continues ? 1 : 0;
        // The third argument is the 1-based number of the first new point. With pieces of 4096,
        // the first ends at j 4095 with 4096 new points: 4095 + 2 - 4096 = 1. The second ends at j
        // 8190 with 4095 new points: 8190 + 2 - 4095 = 4097.
        RecordOtherHistoryCurve(context, pieceX.subspan(fresh), pieceY.subspan(fresh),
                                j + 2 - static_cast<std::int64_t>(held - fresh), run.name);
        continues = true;
        // The last point opens the next piece, so that its first segment joins the curve already
        // drawn.
        xs[0] = xs[held - 1];
        ys[0] = ys[held - 1];
        held = 1;
      }
    }
  }
  return sys::Status::Ok();
}

// Needs the plot range of the current frame. Points on its edge are drawn.
void HistoryCompanions::DrawSurvey(PlotterContext& context) const {
  if (!runs_ || !runs_->hasSurvey) return;
  const PlotRange& range = context.state.plotRange;
  for (const SurveyPoint& p : runs_->survey) {
    if (p.time < range.XMin || p.time > range.XMax || p.elevation < range.YMin ||
        p.elevation > range.YMax)
      continue;  // outside the computed period: counted as such, not drawn
    DrawSurveyMarker(context, p.time, p.elevation);
  }
}

}  // namespace plotter
