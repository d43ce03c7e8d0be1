#pragma once
// What the terminal device keeps between its calls, shared by its files
// (terminal_device.cpp, terminal_viewer.cpp).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/frame_history.h"
#include "graphics/terminal_device.h"
#include "graphics/terminal_picture.h"

namespace graphics {

// What a picture was shown with, for showing it again.
struct ShownTexts {
  std::vector<FrameText> texts;
  int plot = 0;
};

struct TerminalDevice::State {
  FrameHistory<ShownTexts> history{kHistoryBytes};
  TerminalPictures pictures;
  bool entered = false;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> cellColours;
};

}  // namespace graphics
