#pragma once
// The commands of kvi, each given its parsed arguments. Internal to this folder.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/problem_data.h"
#include "data/source_lines.h"
#include "kvicli/cli.h"
#include "kvicli/problem_json.h"

namespace kvi {

struct Arguments {
  std::string command;  // "from-json"
  std::vector<std::string> operands;
  std::set<std::string> flags;                // "--quiet"
  std::map<std::string, std::string> values;  // "--sub-layers" -> "4"
};

int CheckCommand(const Arguments& args, Io& io);
int ShowCommand(const Arguments& args, Io& io);
int JsonCommand(const Arguments& args, Io& io);
int FromJsonCommand(const Arguments& args, Io& io);
int ConvertCommand(const Arguments& args, Io& io);
int DiffCommand(const Arguments& args, Io& io);
int SetCommand(const Arguments& args, Io& io);
int SchemaCommand(const Arguments& args, Io& io);

// The name of standard output as a file to write: "-".
inline constexpr const char* kStdoutName = "-";

// Writes `problem` at `path` ("-": standard output) as from-json does: what the file cannot
// carry adjusted with a note on standard error, input data through the completeness check (its
// findings printed under `name`), restart data without one; --force of `args` as from-json takes
// it. Returns the exit status.
int WriteProblem(Io& io, data::ProblemData& problem, DataKind kind, const std::string& path,
                 const std::string& name, const Arguments& args);

// Reports a usage error of `command` on the error stream and returns kExitTrouble.
int UsageError(Io& io, const std::string& command, const std::string& what);

}  // namespace kvi
