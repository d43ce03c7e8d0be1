/*
 * Shows the restart menu and turns the selected option into the next screen, a save dialog, a
 * program restart or a shell. The captions, the option controls and the switch in Perform share
 * the item numbers 0 to 6, so moving an item in one means moving it in the others. The window
 * receives its caption and its action as closures over the problem data and the window.
 */
#include "screens/remamenu.h"

#include "screens/menu_buttons.h"
#include "screens/openfile.h"
#include "screens/shell_or_quit.h"

namespace screens {
namespace {

using forms::Next;
using forms::Option;

// A larger count also needs a case in Perform, or the new item falls to the default and just keeps
// the menu.
constexpr int kItems = 7;

const char* const kCaptions[kItems] = {
    "Problem Description",
    "Number of New Dredged Fill Materials",
    "Print Times and New Dredged Fill Layers",
    "Save Data File and Remain in VARDELO",
    "Save Data File and Exit to DOS",
    "Restart Interactive Data Program",
    "Shell to DOS (To return type \"Exit\")",
};

// Carries out the selected item.
Next Perform(AppContext& ctx, data::ProblemData& pd, forms::Window& win) {
  switch (SelectedOption(win, "Option1", kItems)) {
    case 0:
      return Next::Show("Probinfo");
    case 1:
      return Next::Show("Nndmtype");
    case 2:
      return Next::Show("Nndflaye");
    case 3:
      // Set before the dialog is shown: both save items open the same Openfile and differ only in
      // this mode.
      SetDialogMode(pd, FileDialogMode::kSaveRestart);
      return Next::ShowOver("Openfile");
    case 4:
      SetDialogMode(pd, FileDialogMode::kSaveRestartAndExit);
      return Next::ShowOver("Openfile");
    case 5:
      return RestartProgram(ctx);
    case 6:
      ShellOrQuit(ctx, ShellMode::kShell);
      return Next::Stay();
    default:
      return Next::Stay();
  }
}

}  // namespace

std::string RemamenuCaption(const data::ProblemData& pd) {
  return "MAIN VARDELO RESTART MENU: " +
         (pd.DataFileName.empty() ? "UNTITLED.KVI" : pd.DataFileName);
}

forms::WindowDesign RemamenuDesign() {
  forms::WindowDesign design{"Remamenu", "MAIN VARDELO RESTART MENU: UNTITLED.KVI", 3, 13, 14, 53,
                             {}};
  // Tab order: items 0 to 5, Continue, Exit, item 6.
  for (int i = 0; i < kItems; ++i) {
    // Item 6 gets tab 8, because the two buttons added below take 6 and 7.
    forms::ControlDesign option =
        Option("Option1", i, 1 + i, 3, 1, 46, kCaptions[i]).Tab(i <= 5 ? i : i + 2);
    if (i == 0) option.Selected();
    design.controls.push_back(option);
  }
  design.controls.push_back(forms::Button("Command1", 9, 9, 3, 12, "&Continue").Default().Tab(6));
  design.controls.push_back(forms::Button("Command2", 9, 30, 3, 12, "&Exit").Cancel().Tab(7));
  return design;
}

std::unique_ptr<forms::Window> MakeRemamenu(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(RemamenuDesign());
  // The raw pointer stays valid for the closures after the return, since moving the unique_ptr
  // does not move the window.
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  auto caption = [&pd] { return RemamenuCaption(pd); };
  auto perform = [&ctx, &pd, win] { return Perform(ctx, pd, *win); };
  WireMenu(ctx, *w, kItems, "Command2", caption, perform);
  return w;
}

}  // namespace screens
