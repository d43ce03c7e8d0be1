#pragma once
// What the application needs of a screen: show the cells, deliver the next
// input event, and let go of the terminal for a child process. The terminal
// driver (ncursesw) and the virtual driver (memory and a script) implement it.

#include "forms/keys.h"
#include "forms/screen_buffer.h"

namespace forms {

struct InputEvent {
  enum class Kind {
    kKey,     // a key press: key-down then key-up
    kClick,   // left mouse button at (row, col) of the 80 x 25 screen
    kResize,  // the terminal changed size: draw again
    kEnd,     // no more input (end of a script)
    // Ctrl+C or Ctrl+\ (SIGINT, SIGQUIT in `signal`): the user wants out.
    kInterrupt,
    // A hang-up or termination (SIGHUP, SIGTERM in `signal`; SIGHUP also when
    // the terminal can no longer be read): the program must end now.
    kTerminate,
  };
  Kind kind = Kind::kEnd;
  Key key;
  int row = 0, col = 0;
  int signal = 0;

  static InputEvent KeyPress(Key k) { return {Kind::kKey, k, 0, 0, 0}; }
  static InputEvent Click(int row, int col) { return {Kind::kClick, {}, row, col, 0}; }
  static InputEvent Resize() { return {Kind::kResize, {}, 0, 0, 0}; }
  static InputEvent End() { return {}; }
  static InputEvent Interrupt(int sig) { return {Kind::kInterrupt, {}, 0, 0, sig}; }
  static InputEvent Terminate(int sig) { return {Kind::kTerminate, {}, 0, 0, sig}; }
};

class Driver {
 public:
  virtual ~Driver() = default;
  // Shows `screen` (cells and cursor).
  virtual void Present(const ScreenBuffer& screen) = 0;
  // Waits for the next event.
  virtual InputEvent NextEvent() = 0;
  // True when another event is already waiting, so that NextEvent would not
  // wait: the application then draws once after the whole burst.
  virtual bool InputPending() { return false; }
  // Hands the terminal to a child process (normal screen, cooked mode) and
  // takes it back; Resume redraws everything on the next Present.
  virtual void Suspend() {}
  virtual void Resume() {}
};

}  // namespace forms
