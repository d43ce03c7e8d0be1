/*
 * Runs CommandInterpreter and ShellStart against real processes and real files. A scratch file
 * takes the place of the terminal: Into points output and errors at its descriptor, built-ins and
 * children write there, and the test reads the text back by path. FakeTerminal writes its marks
 * through the same descriptor, so one string comparison checks both the output and the order of
 * the hand-overs. Environment variables and signal actions belong to the whole process, so tests
 * that change them must not run in parallel threads.
 */
#include "system/command_interpreter.h"

#include "system/shell_startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace sys {
namespace {

// A scratch file standing in for the terminal: children and built-ins write
// into it, and the test reads back what reached the "screen".
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& contents = "") {
    // A writable array, because mkstemp replaces the X's in place; the finished name is copied to
    // path_ afterwards.
    char name[] = "/tmp/kv-sys-XXXXXX";
    fd_ = mkstemp(name);
    path_ = name;
    if (!contents.empty()) {
      EXPECT_EQ(write(fd_, contents.data(), contents.size()),
                static_cast<ssize_t>(contents.size()));
      // A child given this descriptor as its input shares its file offset. Without the rewind it
      // would start reading at the end and see no input.
      lseek(fd_, 0, SEEK_SET);
    }
  }
  ~ScratchFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // Opens the file anew by path, so reading has an offset of its own. Moving the offset of fd_
  // would make later output land in the wrong place, and some tests look at the contents halfway
  // through.
  std::string Contents() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  int fd_ = -1;
  std::string path_;
};

// Sets or clears an environment variable for one test.
class ScopedEnv {
 public:
  // A null `value` unsets the variable. The `name` pointer is kept as it is and used again in the
  // destructor, so it must outlive the object; the callers pass literals.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Copied into a string, since the setenv below may invalidate what getenv returned.
    if (old) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    // The optional tells a variable that was unset from one that was set but empty, and each case
    // is restored as it was.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The options hold bare descriptor numbers, so `out` must stay alive for as long as an interpreter
// uses them. A negative `inputFd` leaves the children on the test's own standard input.
InterpreterOptions Into(const ScratchFile& out, int inputFd = -1) {
  InterpreterOptions options;
  if (inputFd >= 0) options.inputFd = inputFd;
  options.outputFd = out.fd();
  // Sharing one descriptor, and so one offset, keeps output and error text in the order they were
  // written instead of overwriting each other.
  options.errorFd = out.fd();
  // Fixed, so that the expected bytes do not depend on the terminal the tests are started from.
  options.encoding = TerminalEncoding::kUtf8;
  return options;
}

// Records the hand-over in the output itself, so the order against the
// child's output shows.
class FakeTerminal : public TerminalHandover {
 public:
  explicit FakeTerminal(int fd) : fd_(fd) {}
  void Suspend() override { Mark("<S>"); }
  void Resume() override { Mark("<R>"); }

 private:
  // Writes exactly three bytes, so a mark must be three characters long. A direct write, with no
  // stdio buffer in between, puts the mark at its true place in the output.
  void Mark(const char* m) { EXPECT_GT(write(fd_, m, 3), 0); }
  int fd_;
};

TEST(CommandInterpreterTest, RunsAShellLineAndReportsHowItEnded) {
  struct Case {
    const char* line;
    CommandResult::Outcome outcome;
    int code;  // exit status or signal
    const char* output;
  };
  // In the last case /bin/sh itself starts and then fails to find the program, so the outcome is a
  // normal exit with 127, not kFailedToStart. The redirection keeps the shell's complaint out of
  // the compared output.
  const Case cases[] = {
      {"printf 'out\\n'; echo err >&2", CommandResult::Outcome::kExited, 0, "out\nerr\n"},
      {"printf '%s' \"$((6*7))\"; exit 3", CommandResult::Outcome::kExited, 3, "42"},
      {"kill -TERM $$", CommandResult::Outcome::kSignalled, SIGTERM, ""},
      {"exec kv_no_such_program_xyz 2>/dev/null", CommandResult::Outcome::kExited, 127, ""},
  };
  for (const auto& c : cases) {
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    CommandResult r = interpreter.Run(c.line);
    EXPECT_EQ(r.outcome, c.outcome) << c.line;
    // `code` holds the signal number for a signalled case and the exit status otherwise, so the
    // outcome picks the field to compare.
    EXPECT_EQ(r.outcome == CommandResult::Outcome::kSignalled ? r.signal : r.exitCode, c.code)
        << c.line;
    EXPECT_EQ(r.Succeeded(), c.code == 0 && c.outcome == CommandResult::Outcome::kExited);
    EXPECT_EQ(out.Contents(), c.output) << c.line;
  }
}

// The results are filled in by hand; no process is needed, because Describe works from the fields
// alone.
TEST(CommandInterpreterTest, DescribesTheOutcome) {
  CommandResult exited;
  exited.exitCode = 3;
  EXPECT_EQ(exited.Describe(), "exit status 3");
  CommandResult killed;
  killed.outcome = CommandResult::Outcome::kSignalled;
  killed.signal = SIGKILL;
  EXPECT_EQ(killed.Describe(), "ended by signal 9 (Killed)");
}

// What DOS would print for each built-in line; "$HOME" coming back literally
// shows that no shell saw the line.
TEST(CommandInterpreterTest, BuiltinsPrintAsDosDid) {
  struct Case {
    const char* line;
    std::string output;
  };
  // ECHO eats one separator and keeps the rest, so one blank of the long run before VARDELO is
  // gone and 20 remain. With blanks alone after the word there is no text to print, and the state
  // is reported instead. CLS output has no line end, as Run adds one for kEcho only.
  const Case cases[] = {
      {"ECHO.", "\n"},
      {"echo.", "\n"},
      {"Echo.", "\n"},
      {"Echo.Hello", "Hello\n"},
      {"ECHO:", "\n"},
      {"echo                     VARDELO", std::string(20, ' ') + "VARDELO\n"},
      {"ECHO trailing  ", "trailing  \n"},
      {"  @echo indented", "indented\n"},
      {"echo $HOME", "$HOME\n"},
      {"echo a; exit 3", "a; exit 3\n"},  // the whole line is ECHO's text
      {"ECHO", "ECHO is on.\n"},
      {"echo   ", "ECHO is on.\n"},
      {"ECHO OFF", ""},
      {"echo on", ""},
      {"CLS", "\x1b[H\x1b[2J"},
      {"cls", "\x1b[H\x1b[2J"},
      {"Cls  ", "\x1b[H\x1b[2J"},
      {"Echo \xC9\xCD\xCD\xBB", "\u2554\u2550\u2550\u2557\n"},
      {"Echo \xBA  Type 'Exit' \xBA", "\u2551  Type 'Exit' \u2551\n"},
  };
  for (const auto& c : cases) {
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    CommandResult r = interpreter.Run(c.line);
    // Also shows that "echo a; exit 3" ends with status 0: the exit is printed, not run.
    EXPECT_TRUE(r.Succeeded()) << c.line << ": " << r.Describe();
    EXPECT_EQ(out.Contents(), c.output) << c.line;
  }
}

TEST(CommandInterpreterTest, BoxCharactersFollowTheTerminalEncoding) {
  ScratchFile out;
  InterpreterOptions options = Into(out);
  // Replaces the UTF-8 set by Into before the interpreter takes the options; the three box bytes
  // then come out as one ASCII character each.
  options.encoding = TerminalEncoding::kAscii;
  CommandInterpreter interpreter(nullptr, options);
  interpreter.Run("Echo \xC9\xCD\xBB");
  EXPECT_EQ(out.Contents(), "+=+\n");
}

// Words that merely begin like a built-in are ordinary commands.
TEST(CommandInterpreterTest, LookalikesGoToTheShell) {
  // In "echoes" and "ECHOX." the character after the four letters is neither a blank nor one of
  // the accepted marks, and in "clsx" the fourth character is not a blank, so ParseBuiltin returns
  // kNone.
  for (const char* line : {"echoes", "clsx", "ECHOX."}) {
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    CommandResult r = interpreter.Run(line);
    EXPECT_EQ(r.outcome, CommandResult::Outcome::kExited) << line;
    EXPECT_EQ(r.exitCode, 127) << line;  // sh: not found
  }
}

TEST(CommandInterpreterTest, BuiltinThatCannotWriteSaysSo) {
  // Writing to a descriptor opened for reading fails with EBADF, which gives a write error without
  // needing a full disk.
  int readOnly = open("/dev/null", O_RDONLY);
  ASSERT_GE(readOnly, 0);
  InterpreterOptions options;
  options.outputFd = readOnly;
  CommandInterpreter interpreter(nullptr, options);
  CommandResult r = interpreter.Run("ECHO lost");
  close(readOnly);
  // The outcome stays kExited here, since no child was involved; exit code 1 and the error status
  // are what make Succeeded false.
  EXPECT_FALSE(r.Succeeded());
  EXPECT_NE(r.status.message().find("Bad file descriptor"), std::string::npos)
      << r.status.message();
  EXPECT_EQ(r.status.error(), EBADF);
}

class InteractiveTest : public ::testing::Test {
 protected:
  // A stand-in for the user's shell: says how it was started, reads one line
  // of "typing" and leaves with status 4.
  std::string WriteShellScript(mode_t mode = 0755) {
    // Kept in dir_ so that TearDown can find it; the name must be writable because mkdtemp fills
    // in the X's.
    char dir[] = "/tmp/kv-sys-sh-XXXXXX";
    dir_ = mkdtemp(dir);
    std::string path = dir_ + "/fakeshell";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before anything runs it.
    std::ofstream(path) << "#!/bin/sh\necho \"started $# args\"\nread line\n"
                           "echo \"typed:$line\"\nexit 4\n";
    // A file created by ofstream has no execute permission, so the mode is set explicitly. With
    // 0644 the script exists but cannot be started.
    chmod(path.c_str(), mode);
    return path;
  }
  void TearDown() override {
    // dir_ is empty when the test wrote no script. The script must go first, because rmdir refuses
    // a directory that is not empty.
    if (!dir_.empty()) {
      unlink((dir_ + "/fakeshell").c_str());
      rmdir(dir_.c_str());
    }
  }
  std::string dir_;
};

TEST_F(InteractiveTest, BlankLineStartsTheUsersShellAndWaitsForIt) {
  std::string shell = WriteShellScript();
  ScopedEnv env("SHELL", shell.c_str());
  for (const char* line : {"", "   "}) {
    // Made afresh for each line, as the previous shell has already moved the offset of its input.
    // The script reads "dir" and leaves "exit" unread, so status 4 comes from the script itself.
    ScratchFile in("dir\nexit\n");
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out, in.fd()));
    CommandResult r = interpreter.Run(line);
    EXPECT_EQ(r.outcome, CommandResult::Outcome::kExited);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_EQ(out.Contents(), "started 0 args\ntyped:dir\n");
  }
}

// The shell reads its commands from the scratch file, and `exit 5` ends it before the last line.
// No notice is printed, because with SHELL unset the fallback is the first choice rather than a
// replacement.
TEST_F(InteractiveTest, WithoutShellVariableRunsBinShUntilExit) {
  ScopedEnv env("SHELL", nullptr);
  ScratchFile in("echo inside\nexit 5\necho never\n");
  ScratchFile out;
  CommandInterpreter interpreter(nullptr, Into(out, in.fd()));
  CommandResult r = interpreter.RunInteractive();
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(out.Contents(), "inside\n");
}

// A $SHELL that cannot be started gives way to the fallback shell, with a line
// in the terminal saying so; when that cannot start either, the result says why.
TEST_F(InteractiveTest, ShellThatCannotStartGivesWayToTheFallback) {
  std::string notExecutable = WriteShellScript(0644);
  struct Case {
    std::string shell;
    const char* reason;
  };
  // The two ways a start can fail: no file at that path (ENOENT), and a file without execute
  // permission (EACCES).
  const Case shells[] = {
      {"/nonexistent/kv-shell", "No such file or directory"},
      {notExecutable, "Permission denied"},
  };
  for (const auto& c : shells) {
    for (bool fallbackStarts : {true, false}) {
      SCOPED_TRACE(c.shell + (fallbackStarts ? " with /bin/sh" : " without a fallback"));
      ScopedEnv env("SHELL", c.shell.c_str());
      ScratchFile in("exit 6\n");
      ScratchFile out;
      FakeTerminal terminal(out.fd());
      InterpreterOptions options = Into(out, in.fd());
      if (!fallbackStarts) options.fallbackShell = "/nonexistent/kv-fallback";
      CommandInterpreter interpreter(&terminal, options);
      CommandResult r = interpreter.Run("");
      // Said once, even when the fallback fails as well: that second failure goes into the result,
      // not onto the screen. One <S> and one <R> enclose everything, since RunInteractive holds
      // the terminal released across both attempts.
      const std::string said = "<S>VARDELO: cannot start " + c.shell + ": " + c.reason + "; " +
                               options.fallbackShell + " instead.\n";
      EXPECT_EQ(out.Contents(), said + "<R>") << "the screen comes back all the same";
      if (fallbackStarts) {
        EXPECT_EQ(r.outcome, CommandResult::Outcome::kExited);
        EXPECT_EQ(r.exitCode, 6);
      } else {
        EXPECT_EQ(r.outcome, CommandResult::Outcome::kFailedToStart);
        EXPECT_EQ(r.status.message(),
                  "cannot start /nonexistent/kv-fallback: No such file or directory");
      }
    }
  }
}

// How each shell is started: sh and bash get our start-up file (gone when the
// start is over) and keep the user's own; a shell we know no hook for starts plain.
TEST(ShellStartTest, HooksTheShellsThatTakeAStartupFile) {
  // Holds a leftover VARDELO_USER_ENV, as if one of our shells had started the program, to check
  // that the old value is not passed on.
  const std::vector<std::string> environment = {"HOME=/home/eng", "ENV=/home/eng/.shrc",
                                                "VARDELO_USER_ENV=stale"};
  std::string file;
  {
    ShellStart bash("/bin/bash", environment);
    ASSERT_EQ(bash.Arguments().size(), 3u);
    EXPECT_EQ(bash.Arguments()[1], "--rcfile");
    file = bash.Arguments()[2];
    EXPECT_EQ(ReadWhole(file), StartupScript(StartupHook::kRcfile));
    // bash gets its file through an argument, so ENV stays the user's; only the stale variable is
    // dropped.
    EXPECT_EQ(bash.Environment(),
              (std::vector<std::string>{"HOME=/home/eng", "ENV=/home/eng/.shrc"}));
  }
  EXPECT_NE(access(file.c_str(), F_OK), 0) << "start-up file left behind";
  {
    ShellStart sh("/bin/sh", environment);
    EXPECT_EQ(sh.Arguments(), std::vector<std::string>{"/bin/sh"});
    ASSERT_EQ(sh.Environment().size(), 3u);
    EXPECT_EQ(sh.Environment()[0], "HOME=/home/eng");
    // Skips the four characters of "ENV=" to get the path.
    file = sh.Environment()[1].substr(4);
    EXPECT_EQ(sh.Environment()[1], "ENV=" + file);
    // ENV now names our file, so the user's value travels in VARDELO_USER_ENV, replacing the stale
    // one.
    EXPECT_EQ(sh.Environment()[2], "VARDELO_USER_ENV=/home/eng/.shrc");
    EXPECT_EQ(ReadWhole(file), StartupScript(StartupHook::kEnv));
  }
  EXPECT_NE(access(file.c_str(), F_OK), 0) << "start-up file left behind";
  ShellStart zsh("/usr/bin/zsh", environment);
  EXPECT_EQ(zsh.Arguments(), std::vector<std::string>{"/usr/bin/zsh"});
  EXPECT_EQ(zsh.Environment(), (std::vector<std::string>{"HOME=/home/eng", "ENV=/home/eng/.shrc"}));
}

// Our start-up file, run by the shell it is for: the user's own start-up file
// still takes effect, $ENV is the user's again, and "Exit" in any spelling leaves.
TEST(ShellStartTest, StartupFileRunsTheUsersOwnAndLeavesOnExitInAnyCase) {
  char dir[] = "/tmp/kv-sys-rc-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string home = dir;
  std::ofstream(home + "/.bashrc") << "KV_MARK=bashrc\n";
  std::ofstream(home + "/shrc") << "KV_MARK=shrc\n";
  struct Case {
    const char* shell;
    StartupHook hook;
    const char* exitWord;
    std::string output;
    int status;
  };
  // For sh the output shows three things: KV_MARK set by the user's file, ENV pointing at that
  // file again, and the helper variable gone.
  const Case cases[] = {
      {"/bin/sh", StartupHook::kEnv, "EXIT 7", "shrc " + home + "/shrc unset\n", 7},
      {"/bin/sh", StartupHook::kEnv, "eXiT 3", "shrc " + home + "/shrc unset\n", 3},
      {"/bin/bash", StartupHook::kRcfile, "Exit 8", "bashrc\n", 8},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  // Set by hand, as ShellStart would do for sh, because here the start-up script is sourced
  // directly instead of being found through ENV.
  ScopedEnv userEnv("VARDELO_USER_ENV", (home + "/shrc").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shell) + " " + c.exitWord);
    // A machine without bash skips that case instead of failing.
    if (access(c.shell, X_OK) != 0) continue;
    const std::string script = home + "/startup";
    std::ofstream(script) << StartupScript(c.hook);
    // `${VARDELO_USER_ENV-unset}` prints "unset" only if the variable does not exist; an empty one
    // would print nothing.
    const std::string report = c.hook == StartupHook::kEnv
                                   ? "echo \"$KV_MARK $ENV ${VARDELO_USER_ENV-unset}\""
                                   : "echo \"$KV_MARK\"";
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    // The shell under test sources the script, reports, then meets the exit word. If the word did
    // not leave, "not left" would appear in the output and the status would differ. The outer
    // /bin/sh passes the inner status on.
    CommandResult r = interpreter.Run(std::string(c.shell) + " -c '. " + script + "; " + report +
                                      "; " + c.exitWord + "; echo not left'");
    EXPECT_EQ(out.Contents(), c.output);
    EXPECT_EQ(r.exitCode, c.status);
  }
  std::filesystem::remove_all(home);
}

TEST(CommandInterpreterTest, TerminalIsHandedOverAroundEachCommand) {
  ScratchFile out;
  FakeTerminal terminal(out.fd());
  CommandInterpreter interpreter(&terminal, Into(out));
  interpreter.Run("echo one");
  interpreter.Run("ECHO two");
  // Built-ins are handed the terminal just as children are, and between two separate commands it
  // comes back.
  EXPECT_EQ(out.Contents(), "<S>one\n<R><S>two\n<R>");
}

// A banner of several lines stays on the normal screen: one hand-over for all.
TEST(CommandInterpreterTest, ReleasedTerminalSpansSeveralCommands) {
  ScratchFile out;
  FakeTerminal terminal(out.fd());
  CommandInterpreter interpreter(&terminal, Into(out));
  {
    // Raises the count to 1 and suspends. Each Run inside goes one higher and back, so the count
    // does not reach 0, and no <R> appears, until this scope ends.
    ReleasedTerminal released(interpreter);
    interpreter.Run("CLS");
    interpreter.Run("Echo.");
    {
      ReleasedTerminal nested(interpreter);
      interpreter.Run("echo shell");
    }
    interpreter.Run("Echo done");
    EXPECT_EQ(out.Contents(), "<S>\x1b[H\x1b[2J\nshell\ndone\n");
  }
  EXPECT_EQ(out.Contents(), "<S>\x1b[H\x1b[2J\nshell\ndone\n<R>");
  // If the count went to -1 here, the next ReleaseTerminal would not see 0 and would skip Suspend.
  interpreter.TakeBackTerminal();  // unmatched: ignored
  EXPECT_EQ(out.Contents(), "<S>\x1b[H\x1b[2J\nshell\ndone\n<R>");
}

// At quit the credits must stay on the normal screen: nothing takes it back.
TEST(CommandInterpreterTest, KeepTerminalReleasedSkipsEveryResume) {
  ScratchFile out;
  int suspends = 0, resumes = 0;
  CallbackHandover terminal([&] { ++suspends; }, [&] { ++resumes; });
  {
    CommandInterpreter interpreter(&terminal, Into(out));
    interpreter.Run("Echo one");
    EXPECT_EQ(resumes, 1);
    // Declared after the interpreter, so it is destroyed first and calls TakeBackTerminal on a
    // live object. That call brings the count to 0 but finds keepReleased_ set, and the destructor
    // then has nothing left to do.
    ReleasedTerminal released(interpreter);
    interpreter.Run("Echo credits");
    interpreter.KeepTerminalReleased();
  }
  // One for "Echo one" and one for the scope; "Echo credits" ran inside the scope and added none.
  EXPECT_EQ(suspends, 2);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(out.Contents(), "one\ncredits\n");
}

// Ctrl+C in the child's terminal reaches our whole process group; like
// system(3) we must survive it and then have our own handling back.
TEST(CommandInterpreterTest, CallerIgnoresInterruptsWhileWaiting) {
  struct sigaction mine = {}, before = {}, after = {};
  mine.sa_handler = [](int) {};
  sigemptyset(&mine.sa_mask);
  sigaction(SIGINT, &mine, &before);
  sigaction(SIGQUIT, &mine, nullptr);

  // Static because a lambda used as a signal handler cannot capture, and volatile sig_atomic_t
  // because the handler writes it.
  static volatile sig_atomic_t interrupted = 0;
  interrupted = 0;
  mine.sa_handler = [](int) { interrupted = 1; };
  // Passes no place for the old action, so `before` still holds the one from before the test.
  sigaction(SIGINT, &mine, nullptr);

  ScratchFile out;
  CommandInterpreter interpreter(nullptr, Into(out));
  // $PPID is this test process, so both signals arrive while Spawn is waiting with them ignored.
  CommandResult r = interpreter.Run("kill -INT $PPID; kill -QUIT $PPID; echo survived");
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(out.Contents(), "survived\n");
  // Would be 1 if our handler had still been installed during the wait.
  EXPECT_EQ(interrupted, 0);

  sigaction(SIGINT, nullptr, &after);
  EXPECT_EQ(after.sa_handler, mine.sa_handler);
  sigaction(SIGINT, &before, nullptr);
  signal(SIGQUIT, SIG_DFL);
}

// A child must not inherit our "ignore Ctrl+C", or the user could not stop it.
TEST(CommandInterpreterTest, ChildGetsDefaultSignalActions) {
  // An ignored signal stays ignored across exec, so without the defaults Spawn sets for the child,
  // the kill would do nothing and "not reached" would be printed.
  signal(SIGINT, SIG_IGN);
  ScratchFile out;
  CommandInterpreter interpreter(nullptr, Into(out));
  CommandResult r = interpreter.Run("kill -INT $$; echo not reached");
  signal(SIGINT, SIG_DFL);
  EXPECT_EQ(r.outcome, CommandResult::Outcome::kSignalled);
  EXPECT_EQ(r.signal, SIGINT);
}

// A SIGCHLD handler elsewhere in the program (or SIGCHLD ignored) must not
// take the child's exit status away from us.
TEST(CommandInterpreterTest, ExitStatusSurvivesChildSignalHandling) {
  struct sigaction reaper = {}, before = {};
  reaper.sa_handler = [](int) {
    // Reaps any child of the process. If it ran before Spawn's own waitpid, the status 6 would be
    // lost; with SIGCHLD blocked until Spawn is done, it finds nothing to take.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
  };
  sigemptyset(&reaper.sa_mask);
  sigaction(SIGCHLD, &reaper, &before);
  {
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    EXPECT_EQ(interpreter.Run("sleep 0.05; exit 6").exitCode, 6);
  }
  // Now the kernel would discard the status itself, and waitpid would fail with "lost the
  // command". Spawn puts the default action in place for the wait and restores the ignore
  // afterwards.
  signal(SIGCHLD, SIG_IGN);
  {
    ScratchFile out;
    CommandInterpreter interpreter(nullptr, Into(out));
    CommandResult r = interpreter.Run("exit 6");
    EXPECT_EQ(r.outcome, CommandResult::Outcome::kExited) << r.Describe();
    EXPECT_EQ(r.exitCode, 6);
  }
  sigaction(SIGCHLD, &before, nullptr);
}

// A child that stops (Ctrl+Z, SIGSTOP) would otherwise leave us waiting for ever.
TEST(CommandInterpreterTest, StoppedChildIsLetGoOn) {
  ScratchFile out;
  CommandInterpreter interpreter(nullptr, Into(out));
  // The shell stops itself, waitpid reports the stop because of WUNTRACED, and Spawn answers with
  // SIGCONT; the echo proves that the shell went on from where it stood.
  CommandResult r = interpreter.Run("kill -STOP $$; echo resumed");
  EXPECT_TRUE(r.Succeeded()) << r.Describe();
  EXPECT_EQ(out.Contents(), "resumed\n");
}

}  // namespace
}  // namespace sys
