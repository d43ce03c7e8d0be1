#pragma once
// How the user's interactive shell is started. The banner tells the user to
// type "Exit"; for the shells that take a start-up file of ours (sh and its
// kin through ENV, bash through --rcfile) that file makes "Exit" in any case
// leave the shell, after running the user's own start-up file as the shell
// would have. Any other shell starts as it is, where `exit` leaves it.

#include <string>
#include <vector>

namespace sys {

// How the start-up file of ours reaches a shell.
enum class StartupHook {
  kNone,    // a shell we know no hook for: started plain
  kEnv,     // POSIX shells (sh, dash, ash, ksh, mksh): $ENV names the file
  kRcfile,  // bash: --rcfile names it (the user's ~/.bashrc is run from it)
};

// The hook for the shell at `path`, by the name of its program.
StartupHook HookFor(const std::string& path);

// The text of our start-up file for `hook` (not kNone).
std::string StartupScript(StartupHook hook);

// One start of an interactive shell: its arguments, its environment, and our
// start-up file, written when made and removed when this goes.
class ShellStart {
 public:
  // `environment` is the program's own ("NAME=value" entries).
  ShellStart(const std::string& path, const std::vector<std::string>& environment);
  ~ShellStart();
  ShellStart(const ShellStart&) = delete;
  ShellStart& operator=(const ShellStart&) = delete;

  const std::vector<std::string>& Arguments() const { return arguments_; }
  const std::vector<std::string>& Environment() const { return environment_; }

 private:
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::string startupFile_;  // "" when none was written
};

}  // namespace sys
