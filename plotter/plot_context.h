#pragma once
// The program-wide state of the plotter, handed to every operation instead of
// living in globals, with the graphics context and the console it works on.

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "plotter/plot_style.h"
#include "system/status.h"

namespace graphics {
class Graphics;
}

namespace plotter {

class CsvWriter;
struct ComparedRuns;

// The data box of the frame in data units, set by ComputeRanges.
struct PlotRange {
  double XMax = 0;
  double YMax = 0;
  double XMin = 0;
  double YMin = 0;
};

inline constexpr int kLevelCapacity = 25;

struct PlotState {
  PlotRange plotRange;
  // Levels in units of the vertical coordinate; entries 1 to kLevelCapacity
  // (entry 0 is never used). levelCount entries are in use.
  std::array<double, kLevelCapacity + 1> levels{};
  std::int16_t levelCount = 0;
  // Highest pixel column and row of the graphics mode.
  std::int16_t screenMaxX = 0;
  std::int16_t screenMaxY = 0;
  // The curves of the frame so far, for a key of times: each one's time and
  // colour number.
  struct CurveTime {
    float time;
    int colour;
  };
  std::vector<CurveTime> curveTimes;
  bool legendShown = false;  // the compared runs' legend is on this frame
};

struct PlotterContext {
  PlotState state;
  graphics::Graphics& graphics;
  std::istream& in;                 // the user's Return presses and answers
  std::ostream& out;                // the program's console texts
  CsvWriter* csv = nullptr;         // --csv: where the curves go as numbers
  ComparedRuns* compare = nullptr;  // --with and --measured
  PlotStyle style = {};             // the look: the stated one unless --style or --units
  std::string runName = {};         // the main run as given, for the CSV's run column
  bool quitAsked = false;           // the user ended the run at a wait
};

// A plot and the start-up end in a sys::Status: ok when they ran to their
// end; else the program stops and writes the message as one line, after the
// screen has left the graphics mode. The user's end of the run is
// sys::Code::kStopped with an empty message, and nothing is written.

}  // namespace plotter
