/*
 * Prepares the arguments and environment that make an interactive shell read a generated start-up
 * file. ShellStart picks a hook from the program's name, filters the environment, writes the
 * script to a temporary file and points the shell to it. For ENV shells the user's own ENV value
 * travels in a second variable, which the script turns back into ENV inside the shell. The
 * destructor deletes the file, so the object has to live until the shell has read it.
 */
#include "system/shell_startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace sys {
namespace {

// Where our start-up file keeps the user's own $ENV while the shell starts.
constexpr std::string_view kUserEnv = "VARDELO_USER_ENV";

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Names(const std::string& entry, std::string_view name) {
  // The size test keeps the index of the "=" in range. "ENV=x" matches "ENV", but "ENVIRON=x" does
  // not, as its fourth character is "I".
  return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
         entry[name.size()] == '=';
}

// A function for every spelling of "exit" but the shell's own.
std::string ExitInAnyCase() {
  std::string text;
  const std::string word = "exit";
  // Each bit of the mask raises one letter: 1 gives "Exit", 5 gives "ExIt", 15 gives "EXIT". Mask
  // 0 is left out because it would define "exit" itself.
  for (unsigned mask = 1; mask < 16; ++mask) {
    std::string spelling = word;
    for (unsigned i = 0; i < 4; ++i)
      if (mask & (1u << i)) spelling[i] = static_cast<char>(spelling[i] - 'a' + 'A');
    text += spelling + "() { exit \"$@\"; }\n";
  }
  return text;
}

// Writes `script` to a new file in $TMPDIR (else /tmp); its name, "" when it cannot be written.
std::string WriteStartupFile(const std::string& script) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/vardelo-shell-XXXXXX";
  // mkostemp creates the file under a name not yet in use and puts that name into `name`;
  // O_CLOEXEC keeps the descriptor out of the started shell.
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return {};
  const bool written =
      ::write(fd, script.data(), script.size()) == static_cast<ssize_t>(script.size());
  // close comes first in the condition so that it also runs after a failed write. A short write
  // counts as failure, since a script cut off halfway could be a syntax error.
  if (::close(fd) != 0 || !written) {
    ::unlink(name.c_str());
    return {};
  }
  return name;
}

}  // namespace

StartupHook HookFor(const std::string& path) {
  const std::string name = BaseName(path);
  if (name == "bash") return StartupHook::kRcfile;
  for (const char* posix : {"sh", "dash", "ash", "ksh", "mksh"})
    if (name == posix) return StartupHook::kEnv;
  return StartupHook::kNone;
}

std::string StartupScript(StartupHook hook) {
  std::string text = "# Start-up file of the shell VARDELO starts: the user's own, then Exit.\n";
  if (hook == StartupHook::kRcfile) {
    text += "if [ -f ~/.bashrc ]; then . ~/.bashrc; fi\n";
  } else {
    // ENV is set back before the user's file runs, so shells started from this one read that file
    // and not ours. Without a user value ENV is unset, for the same reason.
    text += R"(if [ -n "${VARDELO_USER_ENV-}" ]; then
  ENV=$VARDELO_USER_ENV
  export ENV
  if [ -r "$ENV" ]; then . "$ENV"; fi
else
  unset ENV
fi
unset VARDELO_USER_ENV
)";
  }
  // The functions come last so that they replace any of the same names from the user's file.
  return text + ExitInAnyCase();
}

ShellStart::ShellStart(const std::string& path, const std::vector<std::string>& environment)
    : arguments_{path} {
  const StartupHook hook = HookFor(path);
  std::string userEnv;
  // ENV is held back only for the kEnv hook; bash and unknown shells get it unchanged. An
  // inherited VARDELO_USER_ENV is dropped in all cases, so the script cannot take a stale value
  // for the user's.
  for (const std::string& entry : environment) {
    if (hook == StartupHook::kEnv && Names(entry, "ENV")) {
      userEnv = entry.substr(4);
      continue;
    }
    if (!Names(entry, kUserEnv)) environment_.push_back(entry);
  }
  if (hook == StartupHook::kNone) return;

  startupFile_ = WriteStartupFile(StartupScript(hook));
  if (startupFile_.empty()) {  // the shell starts plain, with the user's own ENV
    if (!userEnv.empty()) environment_.push_back("ENV=" + userEnv);
    return;
  }
  if (hook == StartupHook::kRcfile) {
    arguments_.insert(arguments_.end(), {"--rcfile", startupFile_});
  } else {
    environment_.push_back("ENV=" + startupFile_);
    if (!userEnv.empty()) environment_.push_back(std::string(kUserEnv) + "=" + userEnv);
  }
}

ShellStart::~ShellStart() {
  if (!startupFile_.empty()) ::unlink(startupFile_.c_str());
}

}  // namespace sys
