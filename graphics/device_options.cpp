/*
 * Takes the output options out of a command line and leaves the rest for the program.
 * TakeDeviceOptions makes one pass over argv, looks each name up in kValueOptions and in the
 * caller's own list, and stores or checks the value. Arguments it does not take are moved down
 * within the same array. The first bad option ends the pass with a message. DeviceOptionsHelp
 * returns the usage text for the caller to show.
 */
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/graphics.h"

namespace graphics {
namespace {

// "640x480" (or 640X480); both sides within what a frame can sensibly hold.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  // Both sides must be there: "x480" and "640x" fail here.
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  for (const std::string& part : {w, h}) {
    // Five digits at most keep atoi well inside int. A sign fails the digit test, and so does a
    // second separator, since "640x480x2" leaves "480x2" as the height.
    if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  width = std::atoi(w.c_str());
  height = std::atoi(h.c_str());
  // The range is tested after both outputs are written, so they mean something only when this
  // returns true.
  return width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

// Whole milliseconds in plain digits: "1s" and "-5" fail on their characters, and the limit of six
// digits keeps atoi in range before the bounds are compared.
bool ParseDelay(const std::string& text, int& ms) {
  if (text.empty() || text.size() > 6 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  ms = std::atoi(text.c_str());
  return ms >= kMinDelayMs && ms <= kMaxDelayMs;
}

// The options that take a value, and where it goes.
struct ValueOption {
  const char* name;
  // A pointer to member lets one assignment in TakeDeviceOptions serve each option that simply
  // stores its text.
  std::string DeviceOptions::*path;  // a folder or file; null for the others
};
// The entries with a null path are told apart by name further down: "--size" is tested for, and
// what remains is parsed as a delay. Another null entry needs its own branch there, or its value
// would go to ParseDelay.
constexpr ValueOption kValueOptions[] = {
    {"--png", &DeviceOptions::pngDir},
    {"--svg", &DeviceOptions::svgDir},
    {"--gif", &DeviceOptions::gifFile},
    {"--size", nullptr},
    {"--delay", nullptr},
};

}  // namespace

// Rearranges argv in place: `i` reads, `out` writes and never overtakes `i`, and argv[0] stays
// put. On kError the function returns at once, with argc unchanged, argv perhaps partly moved and
// `options` holding whatever was taken before the error, so only `message` is meant for use then.
OptionsResult TakeDeviceOptions(int& argc, char** argv, DeviceOptions& options,
                                std::string& message,
                                const std::vector<ProgramOption>& programOptions) {
  message.clear();
  bool help = false;
  int out = 1;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    std::string name = arg;
    // Only words with two dashes are split, at the first '=', so a value may itself contain '='.
    // "--size=800x600" gives the name "--size" and the value "800x600"; a file name such as "a=b"
    // stays whole.
    if (arg.rfind("--", 0) == 0) {
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        hasValue = true;
      }
    }
    if (arg == "--") {  // everything after belongs to the program
      // Steps over the "--" itself, which the program does not get; the loop after this one copies
      // the rest unread.
      ++i;
      break;
    }
    if ((name == "--help" && !hasValue) || arg == "-h") {
      // Help does not end the pass: later arguments are still checked, and an error among them is
      // returned instead of kHelp.
      help = true;
      continue;
    }
    if (arg == "--force") {
      options.force = true;
      continue;
    }
    const ValueOption* option = nullptr;
    for (const ValueOption& o : kValueOptions) {
      if (name == o.name) option = &o;
    }
    const ProgramOption* programOption = nullptr;
    for (const ProgramOption& o : programOptions) {
      if (name == o.name) programOption = &o;
    }
    if (!option && !programOption) {
      // An unknown name is an error only with two dashes. "-d", "/D" and plain words are kept for
      // the program, in their order.
      if (name.rfind("--", 0) == 0) {
        message = "unknown option " + name;
        return OptionsResult::kError;
      }
      argv[out++] = argv[i];
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= argc) {
        message = name + " needs a value";
        return OptionsResult::kError;
      }
      // The next argument is the value whatever it begins with, so "--delay -5" is refused for its
      // value and not as an unknown option.
      value = argv[++i];
    }
    // A program option is tried first, so it wins over a library option of the same name. Its
    // `take` returns an empty string to accept the value, or the error message.
    if (programOption) {
      message = programOption->take(value);
      if (!message.empty()) return OptionsResult::kError;
    } else if (option->path) {
      // Reached with "--gif=" or an empty argument; a value missing altogether was caught above.
      if (value.empty()) {
        message = name + (name == "--gif" ? " needs a file name" : " needs a folder");
        return OptionsResult::kError;
      }
      options.*(option->path) = value;
      // Only --png changes the kind; --svg and --gif just fill their fields, which lets them
      // combine with any kind.
      if (name == "--png") options.kind = DeviceOptions::Kind::kPng;
    } else if (name == "--size") {
      if (!ParseSize(value, options.width, options.height)) {
        message = "--size wants WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                  std::to_string(kMaxSide) + ", not '" + value + "'";
        return OptionsResult::kError;
      }
    } else if (!ParseDelay(value, options.delayMs)) {
      message = "--delay wants milliseconds from " + std::to_string(kMinDelayMs) + " to " +
                std::to_string(kMaxDelayMs) + ", not '" + value +
                "' (browsers show a shorter delay as 100 ms)";
      return OptionsResult::kError;
    }
  }
  for (; i < argc; ++i) argv[out++] = argv[i];
  argc = out;
  // Keeps argv null-ended at its new length. `out` is at most the old argc, where main()'s argv
  // already has its null pointer.
  argv[argc] = nullptr;
  return help ? OptionsResult::kHelp : OptionsResult::kOk;
}

// The sizes and delays here are literals, so a changed default or limit must be edited in this
// text too. It also describes options that kValueOptions lacks, such as --csv, --html and --with;
// TakeDeviceOptions accepts those only when the caller passes them in `programOptions`. Each line
// must stay within 79 characters, which the tests check.
std::string DeviceOptionsHelp() {
  return "Usage: sketran [OPTIONS] BASENAME [/C | /D | /E]\n"
         "Plots the three results files of one KAVRO run, BASENAME.skc, BASENAME.skd\n"
         "and BASENAME.kvp (all three must exist; an extension typed is dropped):\n"
         "  /C            only the compressible foundation profiles (.skc)\n"
         "  /D            only the dredged fill profiles (.skd)\n"
         "  /E            only the surface elevation history (.kvp)\n"
         "                (the letter is the second character: -d or xE work too)\n"
         "  no letter     all three, in this order\n"
         "Output options (they combine; every frame is drawn once for all):\n"
         "  --png DIR     every frame as DIR/BASENAME-NNNN.png, numbered from 0001\n"
         "  --svg DIR     every frame as DIR/BASENAME-NNNN.svg, with real texts\n"
         "  --gif FILE    the whole run as one animated GIF\n"
         "  --delay MS    time each GIF frame shows (default 500, at least 20; the last\n"
         "                shows longer)\n"
         "  --csv DIR     every curve as plotted, as CSV files in DIR (with --with every\n"
         "                run's, in a run column; with --measured a survey file too);\n"
         "                alone, it draws no picture\n"
         "  --html DIR    the whole run as one web page, DIR/index.html: every frame\n"
         "                with a slider, buttons and keys, the curves as CSV links;\n"
         "                it opens offline in any browser (index.html#frame=N)\n"
         "  --size WxH    size of the frames in pixels (default 640x480; a terminal\n"
         "                that shows pictures uses its own size)\n"
         "  --style report\n"
         "                frames for reports and slides, in every output: white ground,\n"
         "                larger round tick labels, a key of the curves' times, no prompt\n"
         "  --units us|si axis titles and CSV headers with units (ft, lb/ft2, days or\n"
         "                m, kPa, days); without it no unit is claimed\n"
         "  --force       write over output files without write permission (root only)\n"
         "Comparing (also in the terminal):\n"
         "  --with RUN    another run's curves of the same times on each frame, dashed\n"
         "                (a second --with: dotted; up to 4), its history beside the\n"
         "                main run's in its own colour, and a legend of the runs\n"
         "  --measured F  a CSV of surveyed time,elevation rows as markers on the\n"
         "                surface elevation frame, with the RMS difference from the\n"
         "                computed history\n"
         "  -h, --help    show this text\n"
         "  --version     the version of SKETRAN (as the only argument)\n"
         "Folders are made when missing. With any of these options SKETRAN does not\n"
         "wait; without them the frames are shown in the terminal: as a picture where\n"
         "the terminal can show one (kitty, iTerm2, sixel), else in character cells.\n"
         "Keys in the terminal at a wait: Return, Space, Right or PgDn go on; Left,\n"
         "Backspace or PgUp show the picture before again; Home the first of the\n"
         "current plot; q or Esc end the run (the terminal is restored, status 0).\n"
         "Exit status: 0 when the plots ran, also when they stop with a message;\n"
         "1 when the results files do not exist, no graphics mode can be set, a file\n"
         "or folder of these options cannot be written, or the --measured file\n"
         "cannot be read (its bad row is named); 2 without a base name, or for a\n"
         "malformed or unknown option.\n";
}

}  // namespace graphics
