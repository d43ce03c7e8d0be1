#pragma once
// The real terminal, through ncursesw: UTF-8 cells in the 16 colours, keys
// turned into key codes, the left mouse button, resizes. Every curses call of
// the system is in terminal_driver.cpp. The terminal is given back on every
// way out: Close(), the destructor, exit(), and the signals SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (after which
// the signal takes its normal course).

#include <string>

#include "forms/driver.h"

namespace forms {

class TerminalDriver : public Driver {
 public:
  TerminalDriver() = default;
  ~TerminalDriver() override { Close(); }
  TerminalDriver(const TerminalDriver&) = delete;
  TerminalDriver& operator=(const TerminalDriver&) = delete;

  // Takes over the terminal (alternate screen, no echo, keypad, mouse);
  // false with the reason when standard input or output is no terminal.
  bool Open(std::string* error);
  // Gives the terminal back as it was; harmless when not open.
  void Close();
  bool IsOpen() const { return open_; }

  // Draws the 80 x 25 screen at the top left; while the terminal is smaller
  // a plain notice asks for a larger one instead.
  void Present(const ScreenBuffer& screen) override;
  InputEvent NextEvent() override;
  // Normal screen and cooked mode for a child process, then back.
  void Suspend() override;
  void Resume() override;

 private:
  InputEvent ReadKey();
  void Draw();
  bool open_ = false;
  bool suspended_ = false;
  ScreenBuffer last_;
};

}  // namespace forms
