#include "screens/fdrefill.h"

#include "screens/conventions.h"
#include "screens/fdrefill_support.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr int kFirstLayer = 1;

}  // namespace

forms::WindowDesign FdrefillDesign() {
  forms::WindowDesign d{
      "Fdrefill",
      "PROPERTIES OF FIRST DREDGED FILL LAYER",
      1,
      0,
      23,
      80,
      {
          ItemLetter("Label1", 1, 1, "A."),
          Label("Label3", 1, 4, 1, 59, "Initial Thickness of First Dredged Fill Layer:"),
          ValueBox("Text1", 0, 64, 13).Tab(0),
          ItemLetter("Label6", 4, 1, "B."),
          Label("Label4", 4, 4, 2, 54,
                "No. of Time Periods at which Desiccation Starts in New Dredged Fill Layer:"),
          ValueBox("Text2", 3, 64, 13).Tab(1),
          ItemLetter("Label7", 7, 1, "C."),
          Label("Label5", 7, 4, 1, 59, "Month at which Desiccation Starts (January = 1):"),
          ValueBox("Text3", 6, 64, 13).Tab(2),
          forms::Frame("Frame1", 10, 2, 7, 73, "Select Desired Print Option"),
          ContinueButton(18, 8).Tab(4),
          MainMenuButton(18, 32).Tab(5),
          UndoButton(18, 58).Tab(6),
      }};
  for (auto& o : PrintOptionButtons("Frame1", 1, 71, {3, 7, 8})) d.controls.push_back(o);
  return d;
}

forms::WindowDesign Fdrfill2Design() {
  return {"Fdrfill2",
          "PROPERTIES OF FIRST DREDGED FILL LAYER",
          3,
          9,
          18,
          60,
          {
              ItemLetter("Label1", 2, 1, "A."),
              Label("Label3", 2, 4, 1, 39, "Material Identification Number:"),
              ValueBox("Text2", 1, 44, 13).Tab(0),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 1, 39, "Initial Void Ratio of Dredged Fill:"),
              ValueBox("Text1", 4, 44, 13).Tab(1),
              ItemLetter("Label7", 8, 1, "C."),
              Label("Label5", 8, 4, 1, 38, "Number of Sub-Layers to Divide Layer:"),
              Label("Label2", 9, 4, 1, 37, "Recommend 4 to 10 Sub-Layers)"),
              ValueBox("Text3", 7, 44, 13).Tab(2),
              ContinueButton(12, 4).Tab(3),
              MainMenuButton(12, 22).Tab(4),
              UndoButton(12, 41).Tab(5),
          }};
}

std::unique_ptr<forms::Window> MakeFdrefill(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(FdrefillDesign());
  data::ProblemData& pd = ctx.problem;
  FillRow& row = pd.FillSchedule[kFirstLayer];
  auto table = std::make_shared<BoxTable>(
      *w, std::vector<Box>{{"Text1", &row[2]}, {"Text2", &row[3]}, {"Text3", &row[4]}});
  table->Require("Text1", Positive,
                 Lines("The Initial Thickness of the First Dredged Fill",
                       "must be a Number Greater than Zero."));
  table->Require("Text2", PositiveWhole,
                 Lines("The Number of Time Periods at which Dessication Starts in",
                       "New Dredged Fill must be an Integer Greater than Zero."));
  table->Require("Text3", IsMonth, MonthMessage());
  // The boxes only for a layer with a thickness.
  ScreenRules rules = WithPrintOption(TableScreen(*w, table, pd.KeyRestoreText,
                                                  {Fill::kAlways, [&row] { return row[2] != 0; },
                                                   [&row](forms::Window& self) {
                                                     SelectPrintOption(self, row[5]);
                                                     return Next::Stay();
                                                   }}),
                                      table, *w, row);
  rules.next = [] { return Next::Show("Fdrfill2"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

std::unique_ptr<forms::Window> MakeFdrfill2(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(Fdrfill2Design());
  data::ProblemData& pd = ctx.problem;
  FillRow& row = pd.FillSchedule[kFirstLayer];
  auto table = LayerMaterialTable(*w, pd, row,
                                  Lines("The Number of Sub-Layer to Divide then First Dredged",
                                        "Fill must be an Integer Greater than Zero."),
                                  [] { return false; });
  // The void ratio alone decides: a layer stored with a void ratio of 0 shows empty boxes.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText, {Fill::kAlways, [&row] { return row[6] != 0; }});
  rules.next = [] { return Next::Show("Numbpt"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
