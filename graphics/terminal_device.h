#pragma once
// The terminal as a graphics screen: the frame is shown in the alternate
// screen through chafa, with the best method the terminal offers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/framebuffer.h"

namespace graphics {

// A text drawn on the frame, kept so that a character-cell rendering can show
// it as real characters instead of shapes a few cells high.
struct FrameText {
  int x = 0, y = 0;  // top left pixel
  int width = 0, height = 0;
  std::uint8_t colour = 15;
  std::string text;
  std::vector<int> charX;  // left pixel of each character
};

class TerminalDevice {
 public:
  TerminalDevice();
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Switches to the alternate screen and reports the mode size: the
  // terminal's pixel size where it reports one, else a size fitting its cells.
  // False when standard output is not a terminal (nothing is changed then).
  bool Enter(int& width, int& height);
  // Restores the normal screen and the terminal's settings; safe to repeat.
  void Leave();
  // Draws `frame` over the whole screen; in character cells the texts are
  // written as characters over the picture.
  void Show(const Framebuffer& frame, const std::vector<FrameText>& texts);
  // True when the picture is made of character cells (no pixel protocol).
  bool SymbolsMode() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace graphics
