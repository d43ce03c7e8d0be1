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
// A fresh empty directory under the system's temporary folder, removed with everything in it
// when the test program ends at the latest.
std::string MakeTempDir();
std::string ReadFile(const std::string& path);

}  // namespace e2e
