// VARDELO: the interactive data program. It takes no arguments but
// --version; the forms facility runs the screens until the user leaves
// through Exit. A hang-up or termination ends it too, after the unsaved
// problem has been rescued.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "data/problem_data.h"
#include "forms/application.h"
#include "forms/terminal_driver.h"
#include "screens/app_context.h"
#include "screens/vardelo_app.h"
#include "shipped/shipped_files.h"
#include "system/command_interpreter.h"
#include "tty/terminal_guard.h"

namespace {

constexpr const char* kHelp =
    "Usage: vardelo [--help] [--version]\n"
    "Creates, edits and checks KAVRO input data files and restart data files (.KVI) in the\n"
    "current folder, on a full 80 x 25 screen of the terminal; converts MERVALO data files.\n"
    "\n"
    "Keys:\n"
    "  Tab, Shift+Tab   move between the controls\n"
    "  arrow keys       move inside option groups and lists\n"
    "  Enter, Esc       press the default button, the cancel button\n"
    "  Alt+letter       press the button of the underlined letter\n"
    "  F1               the help of the control: meaning, units, ranges\n"
    "  F5               plot the curve of a material's table of points\n"
    "  Ctrl+C           ask whether to quit\n"
    "\n"
    "Files: *.KVI data files; Maproper.dat, FDESICAT.DAT and EVAPRECI.DAT, the material,\n"
    "desiccation and climate databases, from the current folder or else the shipped ones;\n"
    "VARDELO-RESCUE-*.KVI, an unsaved problem rescued at a hang-up or termination.\n"
    "\n"
    "  -h, --help       show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Exit status: 0 when left through Exit, 1 when the terminal cannot be used, 2 a usage\n"
    "error. See vardelo(1).\n";

// Answers --help and --version (the first of them given wins) and refuses anything else.
// Returns the exit status, or -1 to run the program.
int Arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("vardelo %s\n", KV_VERSION_STRING);
      return 0;
    }
  }
  if (argc < 2) return -1;
  std::string shown;  // control characters of the argument shown as '?', never sent as such
  for (const char c : std::string_view(argv[1])) {
    shown += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
  }
  std::fprintf(stderr, "vardelo: %s '%s'\nTry 'vardelo --help'.\n",
               argv[1][0] == '-' ? "unknown option" : "unexpected argument", shown.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = Arguments(argc, argv); status >= 0) return status;
  // Databases the current folder lacks come from the share folder beside the program.
  shipped::SetShareFolder(shipped::ShareFolderBeside(shipped::RunningProgram()));
  forms::TerminalDriver terminal;
  std::string error;
  if (!terminal.Open(&error, {.answerSignals = true})) {
    std::fprintf(stderr, "vardelo: %s\n", error.c_str());
    return 1;
  }
  sys::CallbackHandover handover([&] { terminal.Suspend(); }, [&] { terminal.Resume(); });
  sys::CommandInterpreter interpreter(&handover);
  // Every table zero-filled, for the whole run.
  auto problem = std::make_unique<data::ProblemData>();
  forms::Application app(terminal);
  screens::AppContext ctx(app, *problem, interpreter);
  screens::RegisterVardeloScreens(ctx);
  std::string rescueReport;
  screens::AnswerSignals(ctx, rescueReport);
  app.Run("Vardelo");
  terminal.Close();
  if (!rescueReport.empty()) std::fprintf(stderr, "%s\n", rescueReport.c_str());
  if (app.EndSignal() != 0) tty::EndBySignal(app.EndSignal());
  return 0;
}
