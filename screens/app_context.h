#pragma once
// What VARDELO's screens share for the whole run: the one problem in memory,
// the forms application that shows the screens, the command interpreter for
// the shell and the end, and the file dialog's own values, which outlive the
// dialog. The program owns one instance and hands it to every screen; tests
// make their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/problem_data.h"
#include "forms/application.h"
#include "system/command_interpreter.h"
#include "system/file_system.h"

namespace screens {

// The file dialog's values that keep their state between showings.
struct FileDialogState {
  // 1 after the user clicked in the directory list or left it: Continue then
  // opens the highlighted directory instead of acting on the file name.
  int16_t DirListArmed = 0;
  // The current file pattern, shown again whenever the directory or drive changes.
  std::string FilePattern = "*.KVI";
};

struct AppContext {
  AppContext(forms::Application& application, data::ProblemData& problemData,
             sys::CommandInterpreter& commandInterpreter)
      : app(application), problem(problemData), interpreter(commandInterpreter) {}

  forms::Application& app;
  data::ProblemData& problem;
  sys::CommandInterpreter& interpreter;
  FileDialogState dialog;
  // The drives the file dialog offers; tests replace it to offer one that cannot be read.
  std::function<std::vector<sys::Drive>()> listDrives = sys::ListDrives;
};

using ScreenFactory = std::function<std::unique_ptr<forms::Window>(AppContext&)>;

// Registers screen `name` with the application.
void RegisterScreen(AppContext& ctx, const std::string& name, ScreenFactory factory);

// The option of the group `name` that is selected, -1 when none.
int SelectedOption(forms::Window& window, const std::string& name, int count);

}  // namespace screens
