#include "system/command_interpreter.h"

#include "system/shell_startup.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace sys {
namespace {

// Home, clear the whole screen: what CLS does on any ANSI terminal.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (Lower(text[i]) != word[i]) return false;
  return true;
}

bool AllBlank(std::string_view text) {
  for (char c : text)
    if (!IsBlank(c)) return false;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view lowerB) {
  return a.size() == lowerB.size() && StartsWithWord(a, lowerB);
}

// Writes all of `data`; false with errno set when the descriptor refuses it.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The terminal shared with the child, if any (input first, as a shell reads there).
int TerminalFd(const InterpreterOptions& options) {
  if (isatty(options.inputFd)) return options.inputFd;
  if (isatty(options.outputFd)) return options.outputFd;
  return -1;
}

}  // namespace

std::string CommandResult::Describe() const {
  switch (outcome) {
    case Outcome::kExited:
      return status.ok() ? "exit status " + std::to_string(exitCode) : status.message();
    case Outcome::kSignalled: {
      const char* name = strsignal(signal);
      return "ended by signal " + std::to_string(signal) +
             (name ? std::string(" (") + name + ")" : "");
    }
    case Outcome::kFailedToStart:
      return status.message();
  }
  return status.message();
}

BuiltinCommand ParseBuiltin(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  if (!line.empty() && line.front() == '@') line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);

  BuiltinCommand command;
  if (line.empty()) {
    command.kind = BuiltinCommand::Kind::kInteractive;
    return command;
  }
  if (StartsWithWord(line, "cls") && (line.size() == 3 || IsBlank(line[3]))) {
    command.kind = BuiltinCommand::Kind::kCls;
    return command;
  }
  if (!StartsWithWord(line, "echo")) return command;

  std::string_view rest = line.substr(4);
  if (rest.empty() || AllBlank(rest)) {
    command.kind = BuiltinCommand::Kind::kEcho;
    command.text = "ECHO is on.";
    return command;
  }
  char separator = rest.front();
  std::string_view text = rest.substr(1);
  if (IsBlank(separator)) {
    std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, "on") || EqualsIgnoringCase(word, "off")) {
      command.kind = BuiltinCommand::Kind::kSilent;
      return command;
    }
  } else if (std::string_view(".:;,/\\[]+=(").find(separator) == std::string_view::npos) {
    return command;  // a longer word such as "echoes": not ours
  }
  command.kind = BuiltinCommand::Kind::kEcho;
  command.text = std::string(text);
  return command;
}

CommandInterpreter::CommandInterpreter(TerminalHandover* terminal, InterpreterOptions options)
    : terminal_(terminal), options_(options) {}

CommandInterpreter::~CommandInterpreter() {
  if (released_ > 0 && terminal_ && !keepReleased_) terminal_->Resume();
}

void CommandInterpreter::ReleaseTerminal() {
  if (released_++ == 0 && terminal_) terminal_->Suspend();
  // What the program printed through stdio must come before the commands' output.
  std::fflush(stdout);
}

void CommandInterpreter::TakeBackTerminal() {
  if (released_ == 0) return;
  if (--released_ == 0 && terminal_ && !keepReleased_) terminal_->Resume();
}

CommandResult CommandInterpreter::Run(std::string_view commandLine) {
  BuiltinCommand builtin = ParseBuiltin(commandLine);
  if (builtin.kind == BuiltinCommand::Kind::kInteractive) return RunInteractive();

  if (builtin.kind == BuiltinCommand::Kind::kSilent) return CommandResult();
  ReleasedTerminal released(*this);
  switch (builtin.kind) {
    case BuiltinCommand::Kind::kCls:
      return RunBuiltin(kClearScreen);
    case BuiltinCommand::Kind::kEcho:
      return RunBuiltin(Cp437ToTerminal(builtin.text, options_.encoding) + "\n");
    case BuiltinCommand::Kind::kNone:
    case BuiltinCommand::Kind::kSilent:
    case BuiltinCommand::Kind::kInteractive:
      break;
  }
  std::string line(commandLine);
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, line.data(), nullptr};
  return Spawn(sh, argv);
}

CommandResult CommandInterpreter::RunInteractive() {
  const char* fromEnv = std::getenv("SHELL");
  const std::string shell = fromEnv && *fromEnv ? fromEnv : options_.fallbackShell;
  ReleasedTerminal released(*this);
  CommandResult result = SpawnShell(shell);
  if (result.outcome != CommandResult::Outcome::kFailedToStart || shell == options_.fallbackShell)
    return result;
  RunBuiltin("VARDELO: " + result.status.message() + "; " + options_.fallbackShell + " instead.\n");
  return SpawnShell(options_.fallbackShell);
}

CommandResult CommandInterpreter::SpawnShell(const std::string& shell) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  ShellStart start(shell, environment);
  std::vector<std::string> arguments = start.Arguments(), variables = start.Environment();
  std::vector<char*> argv, envp;
  for (std::string& a : arguments) argv.push_back(a.data());
  for (std::string& v : variables) envp.push_back(v.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  return Spawn(shell.c_str(), argv.data(), envp.data());
}

CommandResult CommandInterpreter::RunBuiltin(std::string_view output) {
  CommandResult result;
  if (!WriteAll(options_.outputFd, output)) {
    const int err = errno;
    result.exitCode = 1;
    result.status = Status::Error("cannot write the output", err);
  }
  return result;
}

// As system(3) does: the caller ignores SIGINT and SIGQUIT while it waits (the
// key meant for the child reaches the whole foreground group), and SIGCHLD is
// held back so that a handler elsewhere in the program cannot reap our child.
// The child starts with default signal actions and the caller's old mask.
CommandResult CommandInterpreter::Spawn(const char* path, char* const argv[], char* const envp[]) {
  CommandResult result;

  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt = {}, oldQuit = {}, oldChld = {};
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  // With SIGCHLD ignored the kernel reaps children itself and waitpid could
  // not tell us how ours ended.
  sigaction(SIGCHLD, nullptr, &oldChld);
  bool chldIgnored = oldChld.sa_handler == SIG_IGN;
  if (chldIgnored) {
    struct sigaction deflt = {};
    deflt.sa_handler = SIG_DFL;
    sigemptyset(&deflt.sa_mask);
    sigaction(SIGCHLD, &deflt, nullptr);
  }

  // SIGTTOU stays blocked too, so that taking the terminal's foreground back
  // from a shell that left it elsewhere does not stop us.
  sigset_t block, oldMask;
  sigemptyset(&block);
  sigaddset(&block, SIGCHLD);
  sigaddset(&block, SIGTTOU);
  pthread_sigmask(SIG_BLOCK, &block, &oldMask);

  int tty = TerminalFd(options_);
  bool wasForeground = tty >= 0 && tcgetpgrp(tty) == getpgrp();

  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD})
    sigaddset(&defaults, sig);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &oldMask);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const int wanted[3] = {options_.inputFd, options_.outputFd, options_.errorFd};
  for (int target = 0; target < 3; ++target)
    if (wanted[target] != target)
      posix_spawn_file_actions_adddup2(&actions, wanted[target], target);

  pid_t pid = -1;
  int err = posix_spawnp(&pid, path, &actions, &attr, argv, envp ? envp : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);

  if (err != 0) {
    result.outcome = CommandResult::Outcome::kFailedToStart;
    result.status = Status::Error(std::string("cannot start ") + path, err);
  } else {
    int status = 0;
    for (;;) {
      pid_t done = waitpid(pid, &status, WUNTRACED);
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) {
        const int lost = errno;
        result.outcome = CommandResult::Outcome::kFailedToStart;
        result.status = Status::Error("lost the command", lost);
        break;
      }
      // A stopped child would leave us waiting for ever with nobody to resume
      // it (it is not the shell's job; we are not a shell): let it go on.
      if (WIFSTOPPED(status)) {
        kill(pid, SIGCONT);
        continue;
      }
      if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
      } else if (WIFSIGNALED(status)) {
        result.outcome = CommandResult::Outcome::kSignalled;
        result.signal = WTERMSIG(status);
      }
      break;
    }
  }

  // An interactive shell moves the terminal to its own process groups; make
  // sure it is ours again, or our next read would stop us.
  if (wasForeground && tcgetpgrp(tty) != getpgrp()) tcsetpgrp(tty, getpgrp());

  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (chldIgnored) sigaction(SIGCHLD, &oldChld, nullptr);
  pthread_sigmask(SIG_SETMASK, &oldMask, nullptr);
  return result;
}

}  // namespace sys
