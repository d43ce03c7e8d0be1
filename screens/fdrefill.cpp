/*
 * Edits one row of the fill schedule on two screens, each built in the same steps. A design
 * function ties the boxes to fields of the row; the matching Make function builds the window from
 * it, makes a table of those ties, adds the checks and wires the rules with the next screens. Both
 * pages share the row through pd, which must outlive the windows, since the design, checks and
 * fill conditions hold addresses or references into it.
 */
#include "screens/fdrefill.h"

#include "screens/conventions.h"
#include "screens/fdrefill_support.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr int kFirstLayer = 1;

}  // namespace

ScreenDesign FdrefillDesign(data::ProblemData& pd) {
  FillRow& row = pd.FillSchedule[kFirstLayer];
  ScreenDesign d{
      "Fdrefill",
      "PROPERTIES OF FIRST DREDGED FILL LAYER",
      1,
      0,
      23,
      80,
      {
          ItemLetter("Label1", 1, 1, "A."),
          Label("Label3", 1, 4, 1, 59, "Initial Thickness of First Dredged Fill Layer:"),
          Stores(ValueBox("Text1", 0, 64, 13).Tab(0), &row[data::kFillThickness]),
          ItemLetter("Label6", 4, 1, "B."),
          Label("Label4", 4, 4, 2, 54,
                "No. of Time Periods at which Desiccation Starts in New Dredged Fill Layer:"),
          Stores(ValueBox("Text2", 3, 64, 13).Tab(1), &row[data::kDesiccationPeriods]),
          ItemLetter("Label7", 7, 1, "C."),
          Label("Label5", 7, 4, 1, 59, "Month at which Desiccation Starts (January = 1):"),
          Stores(ValueBox("Text3", 6, 64, 13).Tab(2), &row[data::kDesiccationMonth]),
          forms::Frame("Frame1", 10, 2, 7, 73, "Select Desired Print Option"),
          ContinueButton(18, 8).Tab(4),
          MainMenuButton(18, 32).Tab(5),
          UndoButton(18, 58).Tab(6),
      }};
  // The first option gets tab 3, before Continue with 4; the others get 7 and 8, after Undo with
  // 6. They come from a shared helper, so they are added after the fixed controls.
  for (auto& o : PrintOptionButtons("Frame1", 1, 71, {3, 7, 8}, row)) d.Add(std::move(o));
  return d;
}

// The box names don't follow the screen: Text2 is the upper box and holds the material, Text1
// below it the void ratio. Code that finds boxes by name must keep this.
ScreenDesign Fdrfill2Design(data::ProblemData& pd) {
  FillRow& row = pd.FillSchedule[kFirstLayer];
  return {"Fdrfill2",
          "PROPERTIES OF FIRST DREDGED FILL LAYER",
          3,
          9,
          18,
          60,
          {
              ItemLetter("Label1", 2, 1, "A."),
              Label("Label3", 2, 4, 1, 39, "Material Identification Number:"),
              Stores(ValueBox("Text2", 1, 44, 13).Tab(0), &row[data::kFillMaterial]),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 1, 39, "Initial Void Ratio of Dredged Fill:"),
              Stores(ValueBox("Text1", 4, 44, 13).Tab(1), &row[data::kFillVoidRatio]),
              ItemLetter("Label7", 8, 1, "C."),
              Label("Label5", 8, 4, 1, 38, "Number of Sub-Layers to Divide Layer:"),
              Label("Label2", 9, 4, 1, 37, "Recommend 4 to 10 Sub-Layers)"),
              Stores(ValueBox("Text3", 7, 44, 13).Tab(2), &row[data::kFillSubLayers]),
              ContinueButton(12, 4).Tab(3),
              MainMenuButton(12, 22).Tab(4),
              UndoButton(12, 41).Tab(5),
          }};
}

std::unique_ptr<forms::Window> MakeFdrefill(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = FdrefillDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // A lambda that captures row by reference refers to the FillSchedule element itself, so the fill
  // condition stays valid after this function returns.
  FillRow& row = pd.FillSchedule[kFirstLayer];
  auto table = TableOf(*w, design);
  // Each check names its field by the address the design gave to the box, so both must use the
  // same row.
  table->Require(&row[data::kFillThickness], Positive,
                 Lines("The Initial Thickness of the First Dredged Fill",
                       "must be a Number Greater than Zero."));
  table->Require(&row[data::kDesiccationPeriods], PositiveWhole,
                 Lines("The Number of Time Periods at which Dessication Starts in",
                       "New Dredged Fill must be an Integer Greater than Zero."));
  table->Require(&row[data::kDesiccationMonth], IsMonth, MonthMessage());
  // The boxes only for a layer with a thickness; the print option always.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText,
                  {Fill::kAlways, [&row] { return row[data::kFillThickness] != 0; }});
  rules.next = [] { return Next::Show("Fdrfill2"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

std::unique_ptr<forms::Window> MakeFdrfill2(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = Fdrfill2Design(pd);
  auto w = std::make_unique<forms::Window>(design);
  FillRow& row = pd.FillSchedule[kFirstLayer];
  auto table = TableOf(*w, design);
  // The last argument never accepts a material by itself, so the number must be found among the
  // fill materials: 7 is refused if no fill material has that number.
  LayerMaterialChecks(*table, pd, row,
                      Lines("The Number of Sub-Layer to Divide then First Dredged",
                            "Fill must be an Integer Greater than Zero."),
                      [] { return false; });
  // The void ratio alone decides: a layer stored with a void ratio of 0 shows empty boxes.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText,
                  {Fill::kAlways, [&row] { return row[data::kFillVoidRatio] != 0; }});
  rules.next = [] { return Next::Show("Numbpt"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
