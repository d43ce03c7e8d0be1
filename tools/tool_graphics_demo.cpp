// Shows the sample frame of the graphics library on its device (the terminal
// unless --png DIR is given) and waits for Return where the device shows it.
//
//   graphics_demo [--png DIR] [--size WxH] [FONT_DIR]
//
// FONT_DIR holds the .FON files (default: the current directory).
//
// tool-links: kv_graphics

#include <cstdio>
#include <iostream>
#include <string>

#include "graphics/graphics.h"
#include "graphics/sample_frame.h"

int main(int argc, char** argv) {
  graphics::DeviceOptions options;
  std::string message;
  switch (graphics::TakeDeviceOptions(argc, argv, options, message)) {
    case graphics::OptionsResult::kHelp:
      std::printf("usage: graphics_demo [options] [FONT_DIR]\n%s",
                  graphics::DeviceOptionsHelp().c_str());
      return 0;
    case graphics::OptionsResult::kError:
      std::fprintf(stderr, "graphics_demo: %s\n", message.c_str());
      return 2;
    case graphics::OptionsResult::kOk:
      break;
  }
  const std::string fontDir = argc > 1 ? argv[1] : ".";
  graphics::Graphics g(options);
  g.SetFrameName("demo");
  if (!g.EnterGraphicsMode()) {
    std::printf("cannot set graphics mode\n");
    return 1;
  }
  if (g.RegisterFonts(fontDir + "/*.fon") < 0) {
    g.LeaveGraphicsMode();
    std::printf("no font files in %s\n", fontDir.c_str());
    return 1;
  }
  graphics::DrawSampleFrame(g, 2);
  if (g.PresentFrame()) {
    std::string line;
    std::getline(std::cin, line);
  }
  g.LeaveGraphicsMode();
  std::printf("demo done: %d x %d\n", g.PixelsAcross(), g.PixelsDown());
  return 0;
}
