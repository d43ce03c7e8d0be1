#pragma once
// SKETRAN's own options, beside the graphics library's devices: curves as CSV
// files, other runs and a survey set beside the main run.

#include <string>

#include "graphics/graphics.h"
#include "plotter/compared_runs.h"
#include "plotter/plot_style.h"

namespace plotter {

struct SketranOptions {
  std::string csvDir;      // every curve also as CSV files there
  CompareRequest compare;  // --with runs and the --measured survey
  // The terminal echoes an answer and its Return after a question (input and
  // output are the same terminal); otherwise the answer's line is ended here.
  bool answersEchoed = false;
  std::string htmlDir;  // the run as one web page, htmlDir/index.html
  int delayMs = 500;    // --delay: the time a frame of the page shows when it plays
  PlotLook look;        // --style report and --units us|si, for every output
};

// Takes the library's options and SKETRAN's own (--csv DIR, --html DIR, --with
// RUN up to kMaxOtherRuns times, --measured FILE, --style report|default,
// --units us|si) off the command line, as
// graphics::TakeDeviceOptions does; --csv or --html alone chooses no picture
// in the terminal.
graphics::OptionsResult TakeSketranOptions(int& argc, char** argv, graphics::DeviceOptions& devices,
                                           SketranOptions& options, std::string& message);

}  // namespace plotter
