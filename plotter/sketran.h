#pragma once
// SKETRAN's start-up and run: the command line, the existence test of the
// three results files, the graphics mode, the fonts and the selected plots.

#include <array>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "plotter/compared_runs.h"
#include "plotter/plot_context.h"
#include "plotter/plot_style.h"
#include "plotter/sketran_options.h"

namespace graphics {
class Graphics;
}

namespace plotter {

// The argument up to the first blank or period of its last path component:
// any extension the user typed is dropped, the folders are kept whole.
std::string BaseName(std::string_view argument);

// The selecting letter: the second character of the second argument when the
// command line holds exactly two (a blank for a one-character argument),
// else '\0'. `arguments` excludes the program name.
char OptionLetter(const std::vector<std::string>& arguments);

// The .skc, .skd and .kvp file names of a base name, in this order.
std::array<std::string, 3> ResultsFileNames(const std::string& baseName);

// Registers the .fon files of the current folder, else those of the share
// folder (when one is set), else asks for their folder. `answersEchoed`: the
// terminal echoes the answer and its Return after the question; otherwise the
// answer's line is ended here, so that what follows does not run onto the
// question's line.
sys::Status RegisterPlotFonts(PlotterContext& context, bool answersEchoed);

// The whole program after the graphics library has taken its own options.
// Console texts go to `out`, Return presses and answers come from `in`;
// with `options.csvDir` every curve is also written there as CSV. Returns the
// exit status: 0 when the plots ran (the program's own messages on the way
// included), 1 when the results files are missing, no graphics mode can be
// set, or a device or the CSV files could not be written (`failure` then
// names the path and the reason, for one line on standard error), 2 without
// an argument (the usage). `options.compare`: the runs and
// the survey set beside the main run; each run's three files are tested as
// the main run's are, and a survey that cannot be read is a failure (status 1).
// With `options.htmlDir` the run is also written as one web page there;
// `options.look`: the style and units of every output.
int RunSketran(const std::vector<std::string>& arguments, graphics::Graphics& graphics,
               std::istream& in, std::ostream& out, const SketranOptions& options = {},
               std::string* failure = nullptr);

// Exit statuses a script can tell apart.
inline constexpr int kStatusFailed = 1;
inline constexpr int kStatusUsage = 2;

inline constexpr const char* kUsage = "Use: C:\\PATH\\> SKETRAN  C:\\PATH\\filename";
inline constexpr const char* kTerminated = "Stop - Program terminated.";
inline constexpr const char* kFilesMissing = "THESE FILES DO NOT EXIST";
inline constexpr const char* kNoGraphicsMode = "Error: can not set graphics mode";
inline constexpr const char* kFontQuestion = "Enter directory for .FON files:";
inline constexpr const char* kNoFontFiles = "Error : cannot find font files";

}  // namespace plotter
