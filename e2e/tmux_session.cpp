#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "testsupport/temp_folder.h"

namespace e2e {
namespace {

// Every folder and file of the driver lives in one folder of the test
// program's, removed when the program ends.
// Others may pass through it (not list it), so that a test can hand a work
// folder of its own to the unprivileged user.
const std::string& ProgramFolder() {
  static const testsupport::TempFolder folder("kv-e2e-");
  static const bool passable = !folder.path().empty() && chmod(folder.path().c_str(), 0711) == 0;
  (void)passable;
  return folder.path();
}

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

}  // namespace

std::string RunCommand(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    if (status) *status = -1;
    return out;
  }
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string MakeTempDir() {
  if (ProgramFolder().empty()) return "";
  std::string pattern = ProgramFolder() + "/work-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TmuxSession::TmuxSession(const std::string& command, const std::string& workDir, int columns,
                         int rows) {
  // A fresh server per session: a name reused while the previous server is
  // still shutting down would make the new session fail to start.
  static int sessionCount = 0;
  std::random_device random;
  socket_ = "kv-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessionCount) + "-" +
            std::to_string(random() & 0xffffff);
  // The options must be in force before the program starts: remain-on-exit
  // keeps the pane (and its last screen) so that the exit status can be read.
  config_ = ProgramFolder() + "/" + socket_ + ".conf";
  {
    std::ofstream conf(config_);
    conf << "set-option -g remain-on-exit on\nset-option -g status off\n"
            "set-option -g escape-time 0\nset-option -g default-terminal xterm-256color\n";
  }
  // tmux 3.3 sometimes marks a pane dead without its exit status (when it sees
  // the end of the terminal before it reaps the process), so the pane's shell
  // also writes the status into a file of ours once the command has ended.
  statusFile_ = ProgramFolder() + "/" + socket_ + ".status";
  const std::string wrapped = "{ " + command + "\n}; echo $? > " + Quote(statusFile_);
  int status = 0;
  RunCommand("tmux -L " + socket_ + " -f " + config_ + " new-session -d -x " +
                 std::to_string(columns) + " -y " + std::to_string(rows) + " -c " + Quote(workDir) +
                 " " + Quote(wrapped) + " 2>&1",
             &status);
  started_ = status == 0;
}

TmuxSession::~TmuxSession() {
  RunCommand("tmux -L " + socket_ + " kill-server 2>/dev/null");
  std::remove(config_.c_str());
  std::remove(statusFile_.c_str());
}

std::string TmuxSession::Tmux(const std::string& args) {
  return RunCommand("tmux -L " + socket_ + " " + args + " 2>/dev/null");
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    Tmux("send-keys " + Quote(k));
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
}

void TmuxSession::Type(const std::string& text) {
  for (char c : text) {
    Tmux("send-keys -l " + Quote(std::string(1, c)));
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
}

bool TmuxSession::Click(int row, int column) {
  const std::string tty = Display("#{pane_tty}");
  const int fd = open(tty.c_str(), O_RDWR | O_NOCTTY);
  if (fd < 0) return false;
  const auto cell = [](int n) { return static_cast<char>(n + 33); };
  const std::string press = {'\x1b', '[', 'M', ' ', cell(column), cell(row)};
  const std::string release = {'\x1b', '[', 'M', '#', cell(column), cell(row)};
  bool pushed = true;
  for (char c : press + release) pushed = pushed && ioctl(fd, TIOCSTI, &c) == 0;
  close(fd);
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  return pushed;
}

std::string TmuxSession::Display(const std::string& format) {
  std::string out = Tmux("display-message -p " + Quote(format));
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

std::string TmuxSession::Capture() { return Tmux("capture-pane -p"); }

std::string TmuxSession::CaptureWithColours() { return Tmux("capture-pane -p -e"); }

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    if (Capture().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return Capture().find(text) != std::string::npos;
}

bool TmuxSession::WaitForExit(int* status, std::chrono::milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    std::string dead = Tmux("display-message -p '#{pane_dead} #{pane_dead_status}'");
    if (dead.rfind("1 ", 0) == 0) {
      // The status the shell recorded; tmux's own when the command left the
      // shell itself (exit).
      std::string recorded = ReadFile(statusFile_);
      const char* digits = nullptr;
      if (!recorded.empty() && std::isdigit(static_cast<unsigned char>(recorded[0])))
        digits = recorded.c_str();
      else if (dead.size() > 2 && std::isdigit(static_cast<unsigned char>(dead[2])))
        digits = dead.c_str() + 2;
      if (digits) {
        if (status) *status = std::atoi(digits);
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

int TmuxSession::PanePid() { return std::atoi(Tmux("display-message -p '#{pane_pid}'").c_str()); }

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

bool HasColour(const std::string& capture) {
  static const std::regex kColour("\x1b\\[([0-9]*;)*(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9]*)*m");
  return std::regex_search(capture, kColour);
}

}  // namespace e2e
