/*
 * Lays out two input screens as lists of controls tied to fields of the problem data, and wires
 * each to its checks and buttons. A Make function builds the design, creates the window from it,
 * derives the table of stored boxes from both, adds the requirements and passes the finished rules
 * to the standard buttons. The field address given to Stores is given again to RequireThenFits,
 * which is how a requirement finds its box. The problem data must therefore outlive the windows.
 */
#include "screens/desication.h"

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

// The four numbers after the caption are the frame's row, column, height and width. A value box is
// three rows high, so it starts one row above its label: Text1 at row 1 has its text level with
// the label at row 2.
ScreenDesign DesicationDesign(data::ProblemData& pd) {
  return {
      "Desication",
      "DREDGED FILL DESICATION PARAMETERS",
      2,
      7,
      16,
      60,
      {
          ItemLetter("Label1", 2, 1, "A."),
          Label("Label3", 2, 4, 1, 39, "Desication Limit:"),
          Stores(ValueBox("Text1", 1, 44, 13), &pd.DesiccationLimit),
          ItemLetter("Label6", 5, 1, "B."),
          Label("Label4", 5, 4, 1, 53, "Shrinkage Limit:"),
          Stores(ValueBox("Text2", 4, 44, 13), &pd.ShrinkageLimit),
          ItemLetter("Label7", 8, 1, "C."),
          Label("Label5", 8, 4, 2, 40, "Maximum Depth to which Second-Stage Drying will occur:"),
          Stores(ValueBox("Text3", 7, 44, 13), &pd.MaxDryingDepth),
          ContinueButton(11, 2),
          MainMenuButton(11, 16),
          DatabaseButton(11, 31),
          UndoButton(11, 44),
      }};
}

std::unique_ptr<forms::Window> MakeDesication(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = DesicationDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  auto table = TableOf(*w, design);
  // The order of these calls is the order in which failures are reported. Each adds the rule and
  // then the range check of its box, so 1E40 in the first box is reported before a 0 in the
  // second.
  table->RequireThenFits(
      &pd.DesiccationLimit, Positive,
      Lines("The Desication Limit for the Dredged Fill", "must be a Number Greater than Zero."));
  table->RequireThenFits(
      &pd.ShrinkageLimit, Positive,
      Lines("The Shrinkage Limit for the Dredged Fill", "must be a Number Greater than Zero."));
  table->RequireThenFits(&pd.MaxDryingDepth, Positive,
                         Lines("The Maximum Depth at which Second-Stage Drying",
                               "will occur must be Greater than Zero."));
  // Each box on its own: a value of 0 leaves its box empty.
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
  rules.next = [] { return Next::Show("Anpreeva"); };
  // In every mode: the restart menu never leads here.
  rules.menu = [] { return Next::Show("Mainmenu"); };
  // Leaves without checking or storing, so numbers typed but not yet continued are lost.
  rules.database = [] { return Next::Show("Fdesload"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

ScreenDesign FDesicationDesign(data::ProblemData& pd) {
  // Main Menu is Command1 and the default button; there is no cancel button.
  forms::ControlDesign mainMenu = MainMenuButton(15, 10, 13, "Command1");
  // MainMenuButton yields a cancel button; with the flag cleared, Esc does not leave this screen.
  // The changes must come before the design is returned, because the list takes a copy of
  // `mainMenu`.
  mainMenu.isCancel = false;
  mainMenu.Default();
  return {"FDesication",
          "DREDGED FILL AND PLACEMENT AREA DESICCATION PARAMETERS",
          2,
          8,
          20,
          61,
          {
              ItemLetter("Label1", 2, 1, "A."),
              Label("Label3", 2, 4, 2, 40,
                    "Maximum Evaporation Efficiency for Dredged Fill (efficient = 1):"),
              Stores(ValueBox("Text1", 1, 45, 13), &pd.EvaporationEfficiency),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 2, 39,
                    "Degree of Saturation (decimal) of Dredged Fill at Desication Limit:"),
              Stores(ValueBox("Text2", 4, 45, 13), &pd.SaturationAtDesiccationLimit),
              ItemLetter("Label7", 9, 1, "C."),
              Label("Label5", 9, 4, 1, 40, "Number of Time Periods (days) per Month:"),
              Stores(ValueBox("Text3", 8, 45, 13), &pd.DaysPerMonth),
              ItemLetter("Label2", 12, 1, "D."),
              Label("Label8", 12, 4, 2, 29, "Surface Drainage Efficiency: (well drained = 1)"),
              Stores(ValueBox("Text4", 11, 45, 13), &pd.DrainageEfficiency),
              mainMenu,
              UndoButton(15, 36, "Command2"),
          }};
}

// With no Continue here, Main Menu is what stores the boxes: it does so when all checks pass, and
// otherwise asks whether to leave anyway.
std::unique_ptr<forms::Window> MakeFDesication(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = FDesicationDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  auto table = TableOf(*w, design);
  table->RequireThenFits(&pd.EvaporationEfficiency, Positive,
                         Lines("The Maximum Evaporation Efficiency for the",
                               "Dredged Fill must be Greater than Zero."));
  table->RequireThenFits(&pd.SaturationAtDesiccationLimit, Positive,
                         Lines("The Degree of Saturation of the Dredged Fill",
                               "at Desication Limit must be Greater than Zero."));
  // The only box here that must also be whole: 30.5 fails this rule, while 40000 passes it and is
  // stopped by the range check that follows.
  table->RequireThenFits(
      &pd.DaysPerMonth, [](double days) { return days > 0 && IsWholeNumber(days); },
      Lines("The Number of Time Periods per Month for the Dredged",
            "Fill must be a Number Greater than Zero."));
  table->RequireThenFits(&pd.DrainageEfficiency, Positive,
                         Lines("The Surface Drainage Efficiency for the Dredged",
                               "Fill must be a Number Greater than Zero."));
  // The evaporation efficiency decides for all four boxes.
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&pd] { return pd.EvaporationEfficiency != 0; }});
  // The end of the input sequence, in every mode.
  rules.menu = [] { return Next::Show("Mainmenu"); };
  // The standard names would take Command1 for Continue and Command2 for Main Menu, so each is
  // mapped to its role on this screen. The name given for Continue matches no control.
  ButtonNames names;
  names.continueButton = "(no Continue button)";
  names.mainMenu = "Command1";
  names.undo = "Command2";
  WireStandardButtons(ctx.app, *w, std::move(rules), names);
  return w;
}

}  // namespace screens
