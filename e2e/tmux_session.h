#pragma once
// Drives a real program in a real terminal: a private tmux server (its own
// socket), one window of 80 x 25 unless told otherwise, keys sent with
// send-keys and the screen read with capture-pane.

#include <chrono>
#include <string>
#include <vector>

namespace e2e {

class TmuxSession {
 public:
  // Starts `command` (run by /bin/sh) in `workDir` in a detached session.
  TmuxSession(const std::string& command, const std::string& workDir, int columns = 80,
              int rows = 25);
  ~TmuxSession();  // kills the server
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  bool Started() const { return started_; }
  // tmux key names, each one key: "Enter", "Tab", "BTab", "Escape", "M-c", "Up", "C-c".
  void SendKeys(const std::vector<std::string>& keys);
  // Literal text, character by character.
  void Type(const std::string& text);
  // A left-button click at a screen cell (0-based), as a terminal in mouse
  // mode reports it (X10: a press ESC [ M, 32, column+33, row+33, then the
  // release, 35): the bytes are pushed into the pane's terminal with TIOCSTI,
  // since send-keys would re-encode them. False when the system refuses that
  // (it takes root, or the legacy TIOCSTI of the kernel).
  bool Click(int row, int column);
  // The visible screen, one line per row, trailing blanks kept as tmux gives them.
  std::string Capture();
  // Capture with escape sequences (colours): capture-pane -e.
  std::string CaptureWithColours();
  // Polls the screen until it contains `text`; false on timeout.
  bool WaitFor(const std::string& text,
               std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Polls until the program in the pane has ended; its exit status in *status.
  bool WaitForExit(int* status,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // Process id of the program in the pane (0 when unknown).
  int PanePid();
  void Resize(int columns, int rows);
  // A tmux format of the pane, such as "#{alternate_on}" or "#{cursor_flag}".
  std::string Display(const std::string& format);

 private:
  std::string Tmux(const std::string& args);
  std::string socket_;
  std::string config_;
  std::string statusFile_;
  bool started_ = false;
};

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command, int* status = nullptr);

// True when a capture with escape sequences sets a colour (not the default colours tmux resets
// to with 39 and 49): a foreground, background, bright, 256-colour or direct colour.
bool HasColour(const std::string& capture);
// A fresh empty directory in the test program's temporary folder, which is
// removed with everything in it when the program ends.
std::string MakeTempDir();
std::string ReadFile(const std::string& path);

}  // namespace e2e
