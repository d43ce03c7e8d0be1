#include "screens/vardelo.h"

#include "screens/credits.h"
#include "screens/openfile.h"
#include "screens/shell_or_quit.h"

namespace screens {
namespace {

using forms::Button;
using forms::Label;
using forms::Next;
using forms::Option;

constexpr int kOptions = 5;

// The credits rectangle in single-line box characters: corners at columns 6
// and 56, edges on rows 3 and 8.
std::string Edge(const char* left, const char* right) {
  std::string s = left;
  for (int i = 0; i < 49; ++i) s += "─";
  return s + right;
}

}  // namespace

forms::WindowDesign VardeloDesign() {
  return {"Vardelo",
          "VARDELO",
          1,
          7,
          22,
          66,
          {
              Label("Label1", 1, 20, 1, 27, "INTERACTIVE DATA PROGRAM"),
              Label("Label7", 3, 6, 1, 52, Edge("┌", "┐")),
              Label("Label10", 8, 6, 1, 52, Edge("└", "┘")),
              Label("Label9", 4, 6, 4, 1, "│ │ │ │"),
              Label("Label8", 4, 56, 4, 1, "│ │ │ │"),
              Label("Label6", 4, 8, 1, 3, "By:"),
              Label("Label2", 4, 12, 1, 44, kCreditLines[0]),
              Label("Label3", 5, 12, 1, 44, kCreditLines[1]),
              Label("Label4", 6, 12, 1, 44, kCreditLines[2]),
              Label("Label5", 7, 12, 1, 22, kVersionText),
              Option("Option1", 0, 10, 10, 1, 44, "Create New Data File").Selected().Tab(0),
              Option("Option1", 1, 11, 10, 1, 44, "Edit Existing Data File").Tab(3),
              Option("Option1", 2, 12, 10, 1, 44, "Create New Restart Data File").Tab(4),
              Option("Option1", 3, 13, 10, 1, 44, "Edit Existing Restart Data File").Tab(5),
              Option("Option1", 4, 14, 10, 1, 44, "Convert an Existing MERVALO Data File").Tab(6),
              Label("Label11", 15, 14, 1, 16, "to KAVRO Format"),
              Button("Command1", 17, 13, 3, 12, "&Continue").Default().Tab(1),
              Button("Command2", 17, 39, 3, 12, "&Exit").Cancel().Tab(2),
          }};
}

std::unique_ptr<forms::Window> MakeVardelo(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(VardeloDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  w->OnLoad([&ctx](forms::Window&) {
    ResetProblemData(ctx.problem);
    MarkProblemKept(ctx);  // discarded on purpose: nothing left to rescue
    return Next::Stay();
  });

  w->OnClick("Command1", [&pd, win](forms::Control&) {
    switch (SelectedOption(*win, "Option1", kOptions)) {
      case 0:  // Create New Data File
        pd.RestartMode = 0;
        return Next::Show("Mainmenu");
      case 1:  // Edit Existing Data File
        pd.RestartMode = 0;
        SetDialogMode(pd, FileDialogMode::kOpen);
        return Next::Show("Openfile");
      case 2:  // Create New Restart Data File
        pd.RestartMode = 1;
        return Next::Show("Remamenu");
      case 3:  // Edit Existing Restart Data File
        pd.RestartMode = 1;
        SetDialogMode(pd, FileDialogMode::kOpenRestart);
        return Next::Show("Openfile");
      case 4:  // Convert an Existing MERVALO Data File; RestartMode stays as the reset left it
        SetDialogMode(pd, FileDialogMode::kConvert);
        return Next::Show("Openfile");
      default:
        return Next::Stay();
    }
  });

  // No confirmation: nothing has been entered yet.
  w->OnClick("Command2", [&ctx](forms::Control&) { return Quit(ctx); });
  return w;
}

}  // namespace screens
