#pragma once
// The commands of kvi, each given its parsed arguments. Internal to this folder.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kvicli/cli.h"

namespace kvi {

struct Arguments {
  std::vector<std::string> operands;
  std::set<std::string> flags;                // "--quiet"
  std::map<std::string, std::string> values;  // "--sub-layers" -> "4"
};

int CheckCommand(const Arguments& args, Io& io);
int ShowCommand(const Arguments& args, Io& io);
int JsonCommand(const Arguments& args, Io& io);
int FromJsonCommand(const Arguments& args, Io& io);
int ConvertCommand(const Arguments& args, Io& io);

// Reports a usage error of `command` on the error stream and returns kExitTrouble.
int UsageError(Io& io, const std::string& command, const std::string& what);

}  // namespace kvi
