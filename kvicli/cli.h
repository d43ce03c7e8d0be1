#pragma once
// The command line of kvi: `kvi COMMAND [OPTIONS] ARGUMENTS`, with --help and --version for the
// program and for every command.

#include <iosfwd>
#include <string>
#include <vector>

namespace kvi {

// Exit statuses.
inline constexpr int kExitOk = 0;       // every file passed, or the command did its work
inline constexpr int kExitFailed = 1;   // a file failed its check or holds no data file
inline constexpr int kExitTrouble = 2;  // a usage error, or a file that cannot be read or written

// Where a command reads and writes; tests give string streams.
struct Io {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::string version;  // shown by --version
};

// Runs the command line (without the program name) and returns the exit status.
int Run(const std::vector<std::string>& args, Io& io);

}  // namespace kvi
