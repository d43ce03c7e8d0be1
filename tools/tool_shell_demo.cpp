// tool-links: kv_system
//
// A small full-screen program that shells out the way VARDELO's Shell item
// does, for the end-to-end test of the command interpreter: it owns the
// terminal (alternate screen, no echo, no line buffering) the way a forms
// screen does, and hands it over through TerminalHandover.
//
// Keys: s runs the shell banner and the interactive shell, c runs a long
// command that Ctrl+C may interrupt, q ends.

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "system/command_interpreter.h"

namespace {

constexpr const char* kEnterScreen = "\x1b[?1049h\x1b[H\x1b[2J";
constexpr const char* kLeaveScreen = "\x1b[?1049l";

class DemoScreen : public sys::TerminalHandover {
 public:
  DemoScreen() {
    tcgetattr(STDIN_FILENO, &normal_);
    TakeTerminal();
  }
  ~DemoScreen() override { GiveTerminal(); }

  void Suspend() override { GiveTerminal(); }
  void Resume() override {
    TakeTerminal();
    Draw();
  }

  void SetStatus(const std::string& status) {
    status_ = status;
    Draw();
  }
  void Draw() {
    std::string screen =
        "\x1b[H\x1b[2JDEMO SCREEN\r\n" + status_ + "\r\nkeys: s shell, c long command, q quit\r\n";
    Write(screen);
  }

 private:
  void TakeTerminal() {
    termios raw = normal_;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
    Write(kEnterScreen);
  }
  void GiveTerminal() {
    Write(kLeaveScreen);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &normal_);
  }
  static void Write(const std::string& s) {
    if (::write(STDOUT_FILENO, s.data(), s.size()) < 0) std::perror("write");
  }

  termios normal_{};
  std::string status_ = "ready";
};

// The banner of the Shell item, in code page 437 as the command lines carry it.
void ShellOut(sys::CommandInterpreter& interpreter, DemoScreen& screen) {
  const std::string inner(42, '\xCD');
  const std::string blank(42, ' ');
  const std::string pad(15, ' ');
  const std::string text = "     Type 'Exit' to Return to VARDELO     ";
  sys::CommandResult shell;
  {
    sys::ReleasedTerminal released(interpreter);
    for (const std::string& line :
         {std::string("CLS"), std::string("Echo."), "Echo" + pad + "\xC9" + inner + "\xBB",
          "Echo" + pad + "\xBA" + blank + "\xBA", "Echo" + pad + "\xBA" + text + "\xBA",
          "Echo" + pad + "\xBA" + blank + "\xBA", "Echo" + pad + "\xC8" + inner + "\xBC",
          std::string("Echo.")})
      interpreter.Run(line);
    shell = interpreter.Run("");
  }
  screen.SetStatus("shell ended: " + shell.Describe());
}

}  // namespace

int main() {
  DemoScreen screen;
  sys::CommandInterpreter interpreter(&screen);
  screen.Draw();
  for (;;) {
    char key = 0;
    if (::read(STDIN_FILENO, &key, 1) != 1) return 1;
    if (key == 's') {
      ShellOut(interpreter, screen);
    } else if (key == 'c') {
      sys::CommandResult r = interpreter.Run("printf 'running\\n'; sleep 30");
      screen.SetStatus("command ended: " + r.Describe());
    } else if (key == 'q') {
      return 0;
    } else {
      screen.SetStatus(std::string("key: ") + key);
    }
  }
}
