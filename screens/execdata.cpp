#include "screens/execdata.h"

#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;
using forms::Option;

}  // namespace

forms::WindowDesign ExecdataDesign() {
  return {
      "Execdata",
      "PROGRAM EXECUTION DATA",
      2,
      6,
      20,
      68,
      {
          forms::Frame("Frame1", 1, 4, 12, 57, "Select Desired Option").Tab(20),
          Option("Option1", 0, 1, 3, 1, 50, "Complete execution and printing of soil data,")
              .In("Frame1")
              .Selected()
              .Tab(0),
          Label("Label1", 2, 7, 1, 46, "initial conditions, and current condition for")
              .In("Frame1")
              .Tab(21),
          Label("Label2", 3, 7, 1, 16, "specified times.").In("Frame1").Tab(22),
          Option("Option1", 1, 5, 3, 1, 52, "Complete execution and printing of only current")
              .In("Frame1")
              .Tab(1),
          Label("Label3", 6, 7, 1, 36, "condition for specified print times.").In("Frame1").Tab(23),
          Option("Option1", 2, 8, 3, 1, 52, "Terminate execution after printing soil data")
              .In("Frame1")
              .Tab(5),
          Label("Label4", 9, 7, 1, 23, "and initial conditions.").In("Frame1").Tab(24),
          ContinueButton(15, 6).Tab(2),
          MainMenuButton(15, 26).Tab(3),
          UndoButton(15, 46).Tab(4),
      }};
}

std::unique_ptr<forms::Window> MakeExecdata(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(ExecdataDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  w->OnLoad([&pd](forms::Window& self) {
    self.Move(1, 6, 20, 69);
    if (pd.ExecutionOption >= 1 && pd.ExecutionOption <= 3)
      self("Option1", pd.ExecutionOption - 1).SetValue(true);
    return Next::Stay();
  });

  ScreenRules rules;
  rules.store = [&pd, win]() {
    if ((*win)("Option1", 0).Value())
      pd.ExecutionOption = 1;
    else if ((*win)("Option1", 1).Value())
      pd.ExecutionOption = 2;
    else
      pd.ExecutionOption = 3;
    return true;
  };
  rules.next = []() { return Next::Show("NTMaterial"); };
  // Not part of the restart sequence: always the main menu.
  rules.menu = []() { return Next::Show("Mainmenu"); };
  rules.undo = [&pd, win]() {
    int option = pd.ExecutionOption == 1 ? 0 : pd.ExecutionOption == 2 ? 1 : 2;
    (*win)("Option1", option).SetValue(true);
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
