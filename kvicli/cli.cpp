/*
 * Picks a subcommand from the first argument, sorts the remaining arguments into flags, valued
 * options and operands, and hands them to the function that does the work. One table drives the
 * dispatch, the option parsing and both help texts, so a command is described in a single place.
 * Only option names are checked here; operands and option values are left to the command, whose
 * result becomes the exit status. Output goes through the streams in Io.
 */
#include "kvicli/cli.h"

#include <algorithm>
#include <ostream>

#include "kvicli/commands.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

// One row of the command table. Options in `flags` stand alone and those in `valued` take a value;
// both are spelled with their dashes, because the parser compares them with the argument as typed.
// A further synopsis line starts with seven spaces, the width of "Usage: ", which ProgramHelp
// relies on.
struct Command {
  const char* name;
  const char* synopsis;
  const char* help;
  std::vector<std::string> flags;
  std::vector<std::string> valued;
  int (*run)(const Arguments&, Io&);
};

// Built on the first call and kept until the program ends, so references and iterators into it
// stay valid. The order here is the order of the list in the program help.
const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"check",
       "kvi check [--quiet] [--strict] [--format=text|json|github] FILE...",
       "Reads each data file as VARDELO would (input data or restart data, told apart by the\n"
       "title line) and prints FILE: ok, or each finding as FILE:LINE: error: ... or\n"
       "FILE:LINE: warning: ... (LINE counts the file's lines from 1). FILE - is standard\n"
       "input, named <stdin>.\n"
       "\n"
       "  -q, --quiet      print only failures\n"
       "  --strict         warnings count as failures\n"
       "  --format=json    one JSON array of the findings: file, line, severity, message,\n"
       "                   and table, row and point where known\n"
       "  --format=github  one ::error or ::warning annotation per finding\n"
       "\n"
       "Exit status: 0 every file passed, 1 any failed, 2 a usage error or a file that cannot\n"
       "be read.\n",
       {"--quiet", "--strict"},
       {"--format"},
       CheckCommand},
      {"show",
       "kvi show FILE|-",
       "Prints the problem of a data file as a readable summary: title, options, materials and\n"
       "their curves, layers, print times, desiccation and climate. Each line begins with the\n"
       "line of the file its values come from, and tables have fixed column widths, so that\n"
       "one changed value is one changed line (for git diff, see the manual page). A file that\n"
       "cannot be read whole is shown as far as it was read, then the finding and the\n"
       "remaining lines as they stand; the exit status is still 0.\n",
       {},
       {},
       ShowCommand},
      {"diff",
       "kvi diff A B",
       "Compares the problems of two data files value by value and prints each difference in\n"
       "an engineer's words, one line per value, with the old and the new value. Rows added or\n"
       "removed are named as such. Spacing and number spelling do not count.\n"
       "\n"
       "Exit status: 0 the problems are equal, 1 they differ, 2 trouble.\n",
       {},
       {},
       DiffCommand},
      {"set",
       "kvi set [--force] FILE PATH=VALUE...",
       "Changes values of a data file by their paths in kvi json's output, such as\n"
       "materials[1].curve[0].permeability=2e-6 or title=\"CELL B\" (rows and points count\n"
       "from 0), and writes it back as from-json does: input data only when the completeness\n"
       "check passes. FILE - reads standard input and writes standard output.\n"
       "\n"
       "  --force   write FILE even when it has no write permission (root only)\n",
       {"--force"},
       {},
       SetCommand},
      {"json",
       "kvi json FILE|-",
       "Writes the problem of a data file as JSON to standard output, with keys in the problem\n"
       "data's own terms and only the rows and points in use.\n",
       {},
       {},
       JsonCommand},
      {"from-json",
       "kvi from-json [--force] [FILE|-] OUT.KVI|-",
       "Reads a problem as JSON (from FILE, or standard input when FILE is - or missing) and\n"
       "writes it as a data file (OUT.KVI -: standard output) through VARDELO's writer: input data "
       "only when the completeness\n"
       "check passes (else its findings are printed and nothing is written), restart data without\n"
       "a check. An existing OUT.KVI is replaced only by a complete new file.\n"
       "\n"
       "  --force   write OUT.KVI even when it has no write permission (root only)\n",
       {"--force"},
       {},
       FromJsonCommand},
      {"convert",
       "kvi convert [--sub-layers N] [--force] OLD.DAT NEW.KVI|-\n       kvi convert --json "
       "[--sub-layers N] "
       "OLD.DAT",
       "Converts a MERVALO data file. MERVALO files carry no numbers of sub-layers: --sub-layers "
       "N\n"
       "gives every layer N, and the converted problem is written to NEW.KVI; --json writes it\n"
       "as JSON to standard output instead, for a script to complete.\n"
       "\n"
       "  --sub-layers N   the number of sub-layers of every layer (1 to 32767)\n"
       "  --json           write JSON to standard output\n"
       "  --force          write NEW.KVI even when it has no write permission (root only)\n",
       {"--json", "--force"},
       {"--sub-layers"},
       ConvertCommand},
      {"schema",
       "kvi schema",
       "Writes the JSON Schema of the problem as kvi json writes it: every field with its\n"
       "meaning, dimension (x-dimension), range and codes (x-codes). It is installed as\n"
       "/usr/share/kavro-tools/problem.schema.json too.\n",
       {},
       {},
       SchemaCommand},
  };
  return commands;
}

void ProgramHelp(std::ostream& out) {
  out << "Usage: kvi COMMAND [OPTIONS] ARGUMENTS\n"
         "Checks, explains and converts KAVRO data files (.KVI).\n\n"
         "Commands:\n";
  for (const Command& c : Commands()) {
    std::string synopsis = c.synopsis;
    // Narrows the indent of further synopsis lines from seven spaces to the two used in this list.
    // The 8 is the line feed plus those seven spaces, so both must change together. The search
    // resumes at the replaced text, which no longer matches, so the loop ends.
    for (size_t at = 0; (at = synopsis.find("\n       ", at)) != std::string::npos;) {
      synopsis.replace(at, 8, "\n  ");
    }
    out << "  " << synopsis << "\n";
  }
  out << "\nkvi COMMAND --help describes a command; kvi --version shows the version.\n";
}

// Adds the options that Run handles for every command, so the table's help texts need not repeat
// them. Each of those texts ends in a line feed, which makes the one written here a blank line.
void CommandHelp(std::ostream& out, const Command& c) {
  out << "Usage: " << c.synopsis << "\n\n"
      << c.help << "\n  -h, --help      show this help\n"
      << "  --version       show the version\n";
}

bool Has(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

}  // namespace

// Returns the exit status so that a caller can report and leave in one statement. An empty
// `command` is for errors found before a command is known: the message then starts with "kvi:"
// instead of, say, "kvi check:".
int UsageError(Io& io, const std::string& command, const std::string& what) {
  const std::string prefix = command.empty() ? "kvi" : "kvi " + command;
  io.err << prefix << ": " << sys::Printable(what) << "\nTry '" << prefix << " --help'.\n";
  return kExitTrouble;
}

int Run(const std::vector<std::string>& args, Io& io) {
  // Called with nothing, the help is an error message: it goes to the error stream with a failing
  // status, unlike the help asked for below.
  if (args.empty()) {
    ProgramHelp(io.err);
    return kExitTrouble;
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h" || first == "help") {
    ProgramHelp(io.out);
    return kExitOk;
  }
  if (first == "--version") {
    io.out << "kvi " << io.version << "\n";
    return kExitOk;
  }
  const auto& commands = Commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return first == c.name; });
  // Options are accepted only after the command: in "kvi --quiet check" the unknown command is
  // "--quiet".
  if (command == commands.end()) return UsageError(io, "", "unknown command '" + first + "'");

  Arguments parsed;
  parsed.command = command->name;
  bool optionsEnd = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Operands and options may come in any order. A lone "-" is an operand, which commands take as
    // standard input or output. After "--" everything is an operand, even a name such as "-x.kvi"
    // or a second "--".
    if (optionsEnd || a == "-" || a.empty() || a[0] != '-') {
      parsed.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnd = true;
    } else if (a == "--help" || a == "-h") {
      // Answers at once, without looking at later arguments; a wrong option before it has already
      // been refused.
      CommandHelp(io.out, *command);
      return kExitOk;
    } else if (a == "--version") {
      io.out << "kvi " << io.version << "\n";
      return kExitOk;
    } else if (a == "-q" && Has(command->flags, "--quiet")) {
      // Stored under the long name, the only one the command looks up. For a command without
      // --quiet, -q ends as an unknown option.
      parsed.flags.insert("--quiet");
    } else if (Has(command->flags, a)) {
      parsed.flags.insert(a);
    } else if (const size_t eq = a.find('=');
               eq != std::string::npos && Has(command->valued, a.substr(0, eq))) {
      // Splits at the first '=', so the value may contain more of them: "--format=json" gives
      // "--format" and "json". An empty value is stored too, for the command to judge. A flag
      // written with a value, as in "--quiet=yes", matches nothing and is refused.
      parsed.values[a.substr(0, eq)] = a.substr(eq + 1);
    } else if (Has(command->valued, a)) {
      if (i + 1 >= args.size()) return UsageError(io, command->name, a + " needs a value");
      // The next argument is the value whatever it looks like, even another option, and the
      // increment keeps it from being parsed again. If an option is repeated, the last value wins.
      parsed.values[a] = args[++i];
    } else {
      return UsageError(io, command->name, "unknown option '" + a + "'");
    }
  }
  return command->run(parsed, io);
}

}  // namespace kvi
