#pragma once
// Our command interpreter: runs one command line at a time, as the DOS one
// did, and waits for it. CLS and ECHO are built in (so the box-drawing
// banners come out right on a Unicode terminal); every other line goes to
// /bin/sh -c; an empty line starts the user's interactive shell.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "system/cp437.h"
#include "system/status.h"

namespace sys {

// The screen owner's side of a hand-over: a child process needs the terminal
// in its normal state (cooked input, echo, main screen) while it runs.
class TerminalHandover {
 public:
  virtual ~TerminalHandover() = default;
  // Puts the terminal back into its normal state for a child process.
  virtual void Suspend() = 0;
  // Takes the terminal back and redraws the screen as it was.
  virtual void Resume() = 0;
};

// A hand-over made of two functions, for a screen owner that cannot derive
// from TerminalHandover (the forms facility knows nothing of this layer).
class CallbackHandover : public TerminalHandover {
 public:
  // `suspend` and `resume` do what Suspend and Resume promise; either may be empty.
  CallbackHandover(std::function<void()> suspend, std::function<void()> resume)
      : suspend_(std::move(suspend)), resume_(std::move(resume)) {}
  void Suspend() override {
    if (suspend_) suspend_();
  }
  void Resume() override {
    if (resume_) resume_();
  }

 private:
  std::function<void()> suspend_, resume_;
};

// How a command line ended.
struct CommandResult {
  enum class Outcome {
    kExited,         // ended normally with `exitCode`
    kSignalled,      // killed by `signal`
    kFailedToStart,  // never ran; `status` says why
  };
  Outcome outcome = Outcome::kExited;
  int exitCode = 0;  // kExited: the exit status (0 to 255)
  int signal = 0;    // kSignalled: the signal number
  Status status;     // kFailedToStart, or a built-in that could not write: the refusal

  // True when the command ran and ended with status 0.
  bool Succeeded() const { return outcome == Outcome::kExited && exitCode == 0 && status.ok(); }
  // One line for a message box: "exit status 3", "ended by signal 9 (Killed)", the error.
  std::string Describe() const;
};

// Where the interpreter's children read and write (tests point them at files).
struct InterpreterOptions {
  int inputFd = 0;   // standard input of every child
  int outputFd = 1;  // built-ins' output and standard output of every child
  int errorFd = 2;   // standard error of every child
  // Encoding the built-ins write in; by default the terminal's, found when constructed.
  TerminalEncoding encoding = DetectTerminalEncoding();
  // The interactive shell when $SHELL is unset or cannot be started.
  std::string fallbackShell = "/bin/sh";
};

// Runs command lines one at a time; single-threaded use, one at a time.
class CommandInterpreter {
 public:
  // `terminal` (may be null; not owned, must outlive this) is handed over around each child.
  explicit CommandInterpreter(TerminalHandover* terminal = nullptr,
                              InterpreterOptions options = InterpreterOptions());
  // Gives the terminal back if a ReleaseTerminal is still open.
  ~CommandInterpreter();
  CommandInterpreter(const CommandInterpreter&) = delete;
  CommandInterpreter& operator=(const CommandInterpreter&) = delete;

  // Runs one command line (code page 437 bytes, as typed on DOS) and waits for
  // it to end. Blank line: the interactive shell, see RunInteractive.
  CommandResult Run(std::string_view commandLine);

  // Starts $SHELL interactively and waits until the user leaves it. When $SHELL
  // is unset, or cannot be started (a line in the terminal says so), the
  // fallback shell instead; kFailedToStart only when neither starts. Shells
  // that take a start-up file of ours leave on "Exit" in any case (see
  // ShellStart).
  CommandResult RunInteractive();

  // Keeps the terminal handed over across the following Run calls (a banner
  // of several ECHO lines stays on the normal screen) until TakeBackTerminal.
  // Nested calls count; only the outermost pair hands the terminal over.
  void ReleaseTerminal();
  // Ends one ReleaseTerminal; the last one takes the terminal back.
  void TakeBackTerminal();

  // The program is about to end with the terminal handed over (the credits
  // printed at quit stay on the normal screen): no Resume will follow, from
  // TakeBackTerminal, ReleasedTerminal or the destructor.
  void KeepTerminalReleased() { keepReleased_ = true; }

 private:
  // Runs the program at `path` (searched in PATH when it has no "/") with
  // `argv`, and `envp` (null: the program's own environment), and waits.
  CommandResult Spawn(const char* path, char* const argv[], char* const envp[] = nullptr);
  CommandResult SpawnShell(const std::string& shell);
  CommandResult RunBuiltin(std::string_view output);

  TerminalHandover* terminal_;
  InterpreterOptions options_;
  int released_ = 0;
  bool keepReleased_ = false;
};

// Holds the terminal handed over for the life of the scope.
class ReleasedTerminal {
 public:
  // Calls interpreter.ReleaseTerminal(); the destructor takes it back.
  explicit ReleasedTerminal(CommandInterpreter& interpreter) : interpreter_(interpreter) {
    interpreter_.ReleaseTerminal();
  }
  ~ReleasedTerminal() { interpreter_.TakeBackTerminal(); }
  ReleasedTerminal(const ReleasedTerminal&) = delete;
  ReleasedTerminal& operator=(const ReleasedTerminal&) = delete;

 private:
  CommandInterpreter& interpreter_;
};

// What a command line asks of the built-ins (exposed for tests).
struct BuiltinCommand {
  enum class Kind {
    kNone,         // not a built-in: goes to /bin/sh -c
    kCls,          // clear the screen
    kEcho,         // print `text` and a line end
    kSilent,       // ECHO ON / ECHO OFF: nothing to do
    kInteractive,  // blank line: the interactive shell
  };
  Kind kind = Kind::kNone;
  std::string text;  // kEcho: the text to print, without the line end
};

// Parses `commandLine` as the DOS interpreter would: leading blanks and an '@'
// are skipped; "CLS"; "ECHO text" (one separator eaten, the rest kept);
// "ECHO." / "ECHO:" and friends (an empty line or the text after the mark);
// a bare "ECHO" reports "ECHO is on."; "ECHO ON" / "ECHO OFF" print nothing;
// names are matched in any case.
BuiltinCommand ParseBuiltin(std::string_view commandLine);

}  // namespace sys
