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

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("vardelo %s\n", KV_VERSION_STRING);
    return 0;
  }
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
