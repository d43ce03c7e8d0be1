#include "screens/desication.h"

#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

forms::WindowDesign DesicationDesign() {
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
          ValueBox("Text1", 1, 44, 13),
          ItemLetter("Label6", 5, 1, "B."),
          Label("Label4", 5, 4, 1, 53, "Shrinkage Limit:"),
          ValueBox("Text2", 4, 44, 13),
          ItemLetter("Label7", 8, 1, "C."),
          Label("Label5", 8, 4, 2, 40, "Maximum Depth to which Second-Stage Drying will occur:"),
          ValueBox("Text3", 7, 44, 13),
          ContinueButton(11, 2),
          MainMenuButton(11, 16),
          DatabaseButton(11, 31),
          UndoButton(11, 44),
      }};
}

std::unique_ptr<forms::Window> MakeDesication(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(DesicationDesign());
  data::ProblemData& pd = ctx.problem;
  auto table = std::make_shared<BoxTable>(*w, std::vector<Box>{{"Text1", &pd.DesiccationLimit},
                                                               {"Text2", &pd.ShrinkageLimit},
                                                               {"Text3", &pd.MaxDryingDepth}});
  table->RequireThenFits(
      "Text1", Positive,
      Lines("The Desication Limit for the Dredged Fill", "must be a Number Greater than Zero."));
  table->RequireThenFits(
      "Text2", Positive,
      Lines("The Shrinkage Limit for the Dredged Fill", "must be a Number Greater than Zero."));
  table->RequireThenFits("Text3", Positive,
                         Lines("The Maximum Depth at which Second-Stage Drying",
                               "will occur must be Greater than Zero."));
  // Each box on its own: a value of 0 leaves its box empty.
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
  rules.next = [] { return Next::Show("Anpreeva"); };
  // In every mode: the restart menu never leads here.
  rules.menu = [] { return Next::Show("Mainmenu"); };
  rules.database = [] { return Next::Show("Fdesload"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

forms::WindowDesign FDesicationDesign() {
  // Main Menu is Command1 and the default button; there is no cancel button.
  forms::ControlDesign mainMenu = MainMenuButton(15, 10, 13, "Command1");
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
              ValueBox("Text1", 1, 45, 13),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 2, 39,
                    "Degree of Saturation (decimal) of Dredged Fill at Desication Limit:"),
              ValueBox("Text2", 4, 45, 13),
              ItemLetter("Label7", 9, 1, "C."),
              Label("Label5", 9, 4, 1, 40, "Number of Time Periods (days) per Month:"),
              ValueBox("Text3", 8, 45, 13),
              ItemLetter("Label2", 12, 1, "D."),
              Label("Label8", 12, 4, 2, 29, "Surface Drainage Efficiency: (well drained = 1)"),
              ValueBox("Text4", 11, 45, 13),
              mainMenu,
              UndoButton(15, 36, "Command2"),
          }};
}

std::unique_ptr<forms::Window> MakeFDesication(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(FDesicationDesign());
  data::ProblemData& pd = ctx.problem;
  auto table =
      std::make_shared<BoxTable>(*w, std::vector<Box>{{"Text1", &pd.EvaporationEfficiency},
                                                      {"Text2", &pd.SaturationAtDesiccationLimit},
                                                      {"Text3", &pd.DaysPerMonth},
                                                      {"Text4", &pd.DrainageEfficiency}});
  table->RequireThenFits("Text1", Positive,
                         Lines("The Maximum Evaporation Efficiency for the",
                               "Dredged Fill must be Greater than Zero."));
  table->RequireThenFits("Text2", Positive,
                         Lines("The Degree of Saturation of the Dredged Fill",
                               "at Desication Limit must be Greater than Zero."));
  table->RequireThenFits(
      "Text3", [](double days) { return days > 0 && IsWholeNumber(days); },
      Lines("The Number of Time Periods per Month for the Dredged",
            "Fill must be a Number Greater than Zero."));
  table->RequireThenFits("Text4", Positive,
                         Lines("The Surface Drainage Efficiency for the Dredged",
                               "Fill must be a Number Greater than Zero."));
  // The evaporation efficiency decides for all four boxes.
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&pd] { return pd.EvaporationEfficiency != 0; }});
  // The end of the input sequence, in every mode.
  rules.menu = [] { return Next::Show("Mainmenu"); };
  ButtonNames names;
  names.continueButton = "(no Continue button)";
  names.mainMenu = "Command1";
  names.undo = "Command2";
  WireStandardButtons(ctx.app, *w, std::move(rules), names);
  return w;
}

}  // namespace screens
