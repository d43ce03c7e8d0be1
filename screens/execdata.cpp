/*
 * Lets the user pick one of three options and keeps the choice as a code in the problem.
 * ExecdataDesign ties the Option1 group to pd.ExecutionOption through the entry of its first
 * button; MakeExecdata builds the window and a table from that design, turns the table into screen
 * rules and passes them to WireStandardButtons. The design holds a pointer into pd, so pd must
 * outlive the window.
 */
#include "screens/execdata.h"

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;
using forms::Option;

}  // namespace

// Tab numbers set the focus order, not the order of entries: the third option has 5 and comes
// after the three buttons with 2 to 4.
ScreenDesign ExecdataDesign(data::ProblemData& pd) {
  return {
      "Execdata",
      "PROGRAM EXECUTION DATA",
      2,
      6,
      20,
      68,
      {
          forms::Frame("Frame1", 1, 4, 12, 57, "Select Desired Option").Tab(20),
          // An option stores its index + 1; a code of none selects the last on Undo only.
          Stores(Option("Option1", 0, 1, 3, 1, 50, "Complete execution and printing of soil data,")
                     .In("Frame1")
                     .Selected()
                     .Tab(0),
                 Choice{.target = &pd.ExecutionOption,
                        .codes = {1, 2, 3},
                        .whenNone = 2,
                        .undoUnknown = 2}),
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
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = ExecdataDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  ScreenRules rules = TableScreen(*w, TableOf(*w, design), pd.KeyRestoreText,
                                  {Fill::kAlways, {}, [](forms::Window& self) {
                                     // The window is designed at row 2 with 68 columns; this step
                                     // moves it to row 1 and widens it to 69 when the screen
                                     // loads.
                                     self.Move(1, 6, 20, 69);
                                     return Next::Stay();
                                   }});
  rules.next = []() { return Next::Show("NTMaterial"); };
  // Not part of the restart sequence: always the main menu.
  rules.menu = []() { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
