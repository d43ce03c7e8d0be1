#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/graphics.h"

namespace graphics {
namespace {

// "640x480" (or 640X480); both sides within what a frame can sensibly hold.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  for (const std::string& part : {w, h}) {
    if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos) return false;
  }
  width = std::atoi(w.c_str());
  height = std::atoi(h.c_str());
  return width >= kMinSide && height >= kMinSide && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

OptionsResult TakeDeviceOptions(int& argc, char** argv, DeviceOptions& options,
                                std::string& message) {
  message.clear();
  bool help = false;
  int out = 1;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    std::string name = arg;
    if (arg.rfind("--", 0) == 0) {
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        hasValue = true;
      }
    }
    if (arg == "--") {  // everything after belongs to the program
      ++i;
      break;
    }
    if (name == "--help" && !hasValue) {
      help = true;
      continue;
    }
    if (name == "--png" || name == "--size") {
      if (!hasValue) {
        if (i + 1 >= argc) {
          message = name + " needs a value";
          return OptionsResult::kError;
        }
        value = argv[++i];
      }
      if (name == "--png") {
        if (value.empty()) {
          message = "--png needs a directory";
          return OptionsResult::kError;
        }
        options.kind = DeviceOptions::Kind::kPng;
        options.pngDir = value;
      } else if (!ParseSize(value, options.width, options.height)) {
        message = "--size wants WIDTHxHEIGHT, each from " + std::to_string(kMinSide) + " to " +
                  std::to_string(kMaxSide) + ", not '" + value + "'";
        return OptionsResult::kError;
      }
      continue;
    }
    argv[out++] = argv[i];
  }
  for (; i < argc; ++i) argv[out++] = argv[i];
  argc = out;
  argv[argc] = nullptr;
  return help ? OptionsResult::kHelp : OptionsResult::kOk;
}

std::string DeviceOptionsHelp() {
  return "Graphics options:\n"
         "  --png DIR     write every frame as DIR/<program>-NNN.png (numbered from 001)\n"
         "                instead of showing it, and do not wait for Return\n"
         "  --size WxH    size of the frames in pixels (default 640x480; a terminal\n"
         "                that shows pictures uses its own size)\n"
         "  --help        show this text\n"
         "Without --png the frames are shown in the terminal: as a picture where the\n"
         "terminal can show one (kitty, iTerm2, sixel), else in character cells.\n";
}

}  // namespace graphics
