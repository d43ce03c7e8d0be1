/*
 * Takes the program's own options off the command line in one pass with the graphics library's. A
 * table pairs each option with a handler that stores its value in `options` and returns an empty
 * string, or returns the message that refuses it. The library's parser is given the handlers, so
 * what depends on the stored values is worked out after it returns.
 */
#include "plotter/sketran_options.h"

#include <vector>

#include "plotter/compare_render.h"

namespace plotter {

graphics::OptionsResult TakeSketranOptions(int& argc, char** argv, graphics::DeviceOptions& devices,
                                           SketranOptions& options, std::string& message) {
  const std::vector<graphics::ProgramOption> own = {
      {"--csv",
       [&](const std::string& value) -> std::string {
         if (value.empty()) return "--csv needs a folder";
         options.csvDir = value;
         return {};
       }},
      {"--html",
       [&](const std::string& value) -> std::string {
         if (value.empty()) return "--html needs a folder";
         options.htmlDir = value;
         return {};
       }},
      {"--measured",
       [&](const std::string& value) -> std::string {
         if (value.empty()) return "--measured needs a file name";
         options.compare.measuredFile = value;
         return {};
       }},
      {"--with",
       [&](const std::string& value) -> std::string {
         if (value.empty()) return "--with needs the base name of a run";
         // Tested before the run is added: with a limit of four, the fifth --with is refused and
         // the list keeps four.
         if (options.compare.withRuns.size() >= static_cast<std::size_t>(kMaxOtherRuns)) {
           return "--with takes at most " + std::to_string(kMaxOtherRuns) + " runs";
         }
         options.compare.withRuns.push_back(value);
         return {};
       }},
      {"--style",
       [&](const std::string& value) -> std::string {
         if (value != "report" && value != "default")
           return "--style wants report or default, not '" + value + "'";
         // A later --style default turns an earlier report off again.
         options.look.report = value == "report";
         return {};
       }},
      {"--units",
       [&](const std::string& value) -> std::string {
         if (value != "us" && value != "si") return "--units wants us or si, not '" + value + "'";
         options.look.units = UnitsNamed(value);
         return {};
       }},
  };
  const graphics::OptionsResult result =
      graphics::TakeDeviceOptions(argc, argv, devices, message, own);
  // Set only after parsing, since --csv or --html may stand anywhere on the line.
  devices.terminalWhenAlone = options.csvDir.empty() && options.htmlDir.empty();
  options.delayMs = devices.delayMs;
  return result;
}

}  // namespace plotter
