#pragma once
// The real terminal, through ncursesw: UTF-8 cells in the 16 colours, keys
// turned into key codes, the left mouse button, resizes. Every curses call of
// the system is in terminal_driver.cpp. The terminal is given back on every
// way out (Close(), the destructor, exit(), fatal signals, Ctrl+Z) through the
// terminal guard; Ctrl+C, Ctrl+\, SIGHUP and SIGTERM either end the program
// after that or, when the program answers them, arrive as events.

#include <chrono>
#include <deque>
#include <string>

#include "forms/driver.h"

namespace forms {

struct TerminalOptions {
  // Ctrl+C and Ctrl+\ come as kInterrupt, a hang-up or termination as
  // kTerminate; otherwise they end the program as they normally would.
  bool answerSignals = false;
};

class TerminalDriver : public Driver {
 public:
  TerminalDriver() = default;
  ~TerminalDriver() override { Close(); }
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  // Takes over the terminal (alternate screen, no echo, no flow control,
  // keypad, mouse); false with a one-line reason when standard input or
  // output is no terminal, or the terminal (TERM) is unknown or cannot
  // address the cursor.
  bool Open(std::string* error, TerminalOptions options = {});
  // Gives the terminal back as it was; harmless when not open.
  void Close();
  bool IsOpen() const { return open_; }

  // Draws the 80 x 25 screen at the top left; while the terminal is smaller
  // a plain notice asks for a larger one instead, and keys and clicks are
  // dropped until it fits again.
  void Present(const ScreenBuffer& screen) override;
  InputEvent NextEvent() override;
  bool InputPending() override;
  // Normal screen and cooked mode for a child process, then back.
  void Suspend() override;
  void Resume() override;

 private:
  enum class Read { kEvent, kNothing, kGone };
  // One event from the terminal or the signals, waiting at most `timeoutMs`
  // (-1: as long as it takes).
  Read ReadEvent(int timeoutMs, InputEvent* ev);
  bool SignalEvent(InputEvent* ev);
  InputEvent Decode(int rc, unsigned wch);
  InputEvent DecodeEscape();
  InputEvent SwallowRestOfSequence(std::chrono::steady_clock::time_point deadline);
  void Draw();
  bool TooSmall() const;
  bool open_ = false;
  bool suspended_ = false;
  ScreenBuffer last_;               // the frame to show
  ScreenBuffer onCurses_;           // what curses' screen holds, when drawn_
  bool drawn_ = false;              // false: curses' screen is to be drawn whole
  std::deque<InputEvent> waiting_;  // read ahead by InputPending
  int readErrors_ = 0;
};

}  // namespace forms
