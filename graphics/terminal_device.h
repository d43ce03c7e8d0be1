#pragma once
// The terminal as a graphics screen: the frame is shown in the alternate
// screen through chafa, with the best method the terminal offers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device.h"

namespace graphics {

class TerminalDevice : public Device {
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

  // The device interface over the above: no graphics mode when standard
  // output is not a terminal; the program waits for Return after each frame.
  sys::Status Open(int& width, int& height) override;
  sys::Status Present(const FinishedFrame& frame) override;
  sys::Status Close() override;
  bool WaitsForUser() const override { return true; }
  // Reads the keys at a wait (standard input a terminal; else kReadLine):
  // Return, Space, Right or PgDn go on (first forward again through the
  // pictures gone back to); Left, Backspace or PgUp show the picture of the
  // wait before; Home the first picture of the current plot; q or Esc end.
  UserAnswer AwaitUser() override;

  // Pictures kept for going back: at most this many bytes of run-length
  // code and texts (the oldest go beyond it).
  static constexpr std::size_t kHistoryBytes = 16u << 20;
  bool NeedsTextsApart() const override { return SymbolsMode(); }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace graphics
