#pragma once
// The runs set beside the main run (--with) and the survey set beside its
// surface elevation history (--measured): what the reading procedures draw
// besides the main run's curves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plotter/compare_render.h"
#include "plotter/measured_survey.h"
#include "plotter/plot_context.h"
#include "plotter/plot_ranges.h"
#include "plotter/run_index.h"

namespace plotter {

// What the command line asks for: the other runs' arguments (as typed, base
// names taken as the main run's is) and the survey's CSV file.
struct CompareRequest {
  std::vector<std::string> withRuns;
  std::string measuredFile;
  bool Empty() const { return withRuns.empty() && measuredFile.empty(); }
};

struct ComparedRuns {
  std::string mainBaseName;
  std::vector<std::string> otherBaseNames;  // at most kMaxOtherRuns
  bool hasSurvey = false;
  std::vector<SurveyPoint> survey;
  // Set by the history plot: its comparison with the survey, for the console.
  bool compared = false;
  SurveyComparison comparison;
  std::vector<std::string> otherNames = {};  // the other runs as given, for the CSV
};

// Reads through the other runs' files of the plots asked for (the foundation's .skc, the fill's
// .skd, the history's .kvp), before any frame is shown: "" when each can be drawn (a profile file
// is read as far as its blocks are whole, as ever); else one line naming the first run that
// cannot and why: a file that is empty, a history line that is no pair of numbers ("--with RUN2:
// cannot read RUN2.kvp, line 2").
std::string CheckComparedRuns(const ComparedRuns& runs, bool foundation, bool fill, bool history);

// The name a legend gives a run: its base name without the folders, in the fonts' code page.
std::string RunLabel(const std::string& baseName);

// The legend of a profile frame (styles in the text colour), and of the
// history frame (each run in its own colour, the survey and its figures).
std::vector<LegendRow> ProfileLegend(const ComparedRuns& runs);
std::vector<LegendRow> HistoryLegend(const ComparedRuns& runs, bool withFigures);
// Colour of run `run`'s history (0: the main run's, the Part's first colour).
int HistoryColour(int run);

// The console line of the survey's comparison.
std::string ComparisonLine(const SurveyComparison& comparison);
// The two margin lines of it.
std::vector<std::string> ComparisonNotes(const SurveyComparison& comparison);

// The other runs' blocks of one profile file: opened and indexed once for
// the three passes, and each block looked up by the main block's time.
class ProfileCompanions {
 public:
  // Opens the other runs' files of `plotKind`; fails when one cannot be
  // opened.
  sys::Status Open(const ComparedRuns* runs, int plotKind);
  bool Empty() const { return runs_.empty(); }
  // Reads each run's block of `time` for `quantity`; a run without one has
  // nothing to draw. False when the heap cannot hold a block.
  bool Load(float time, int quantity);
  // Takes the loaded curves into an extent, and whether any leaves the range
  // shown (so that the frame must be scaled anew): the horizontal range as
  // the main run's curves are tested, and also the box's height, which the
  // main run's first curve set and the others may pass.
  void Extend(CurveExtent& extent) const;
  bool Leaves(float shownXMax, float shownXMin, const PlotRange& shown) const;
  // Draws the loaded curves in `colour`, each in its run's style.
  void Draw(PlotterContext& context, int colour) const;
  // Hands the loaded curves to the CSV writer, each with its run's name.
  void Record(PlotterContext& context, int plotKind, int quantity, float time) const;

 private:
  struct Run {
    std::string name;
    RunIndex index;
    bool loaded = false;
    std::vector<float> yValues, xValues;
  };
  std::vector<std::unique_ptr<Run>> runs_;
};

// The other runs' surface elevation histories: counted and measured once
// (with the survey, so that the frame's ranges hold everything), then each
// drawn in pieces of fixed size in its own colour and style.
class HistoryCompanions {
 public:
  // Fails when a file cannot be opened or holds a line that is no pair of
  // numbers (named by its line, as the main run's is).
  sys::Status Open(const ComparedRuns* runs);
  // Takes every run's points and the surveyed points into an extent.
  void Extend(CurveExtent& extent) const;
  // The file of the first run without a single point; nullptr when all have some.
  const std::string* EmptyRun() const;
  // Draws the histories; fails when a file no longer reads.
  sys::Status Draw(PlotterContext& context);
  // The markers of the survey.
  void DrawSurvey(PlotterContext& context) const;

 private:
  struct Run {
    std::string name;
    std::string fileName;
    std::ifstream in;
    std::unique_ptr<ResultsReader> reader;
    std::int64_t count = 0;
    CurveExtent extent;
  };
  const ComparedRuns* runs_ = nullptr;
  std::vector<std::unique_ptr<Run>> others_;
};

}  // namespace plotter
