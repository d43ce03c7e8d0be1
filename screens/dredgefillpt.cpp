/*
 * Builds the two windows that enter one row of the dredged fill schedule and decides which screen
 * comes next. CurrentItem ties them together: both windows bind their boxes to row CurrentItem + 1
 * when they are made, so it must be set before either is built. A thickness above zero leads from
 * the first window to the second with CurrentItem unchanged, so both write to the same row.
 * CurrentItem goes up after the last page of a print time, and the first window is then shown
 * again for the next row.
 */
#include "screens/dredgefillpt.h"

#include "screens/conventions.h"
#include "screens/fdrefill_support.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

const std::string kDredgeFillPTPrefix = "DREDGED FILL DATA AT PRINT TIME No. ";
const std::string kDfptime2Prefix = "DREDGED FILL PROPERTIES AT PRINT TIME No. ";

// The row of print time CurrentItem; 0 when it lies outside the table, which
// only a count the table cannot hold leads to.
int PrintTimeRow(const data::ProblemData& pd) {
  // Print time 1 has row 2, so row 1 is refused like one past the end. With a table of 100 rows,
  // CurrentItem 99 gives row 100 and passes, while 100 gives row 101 and returns 0. The designs
  // index the schedule with this result, so the 0 keeps their binding inside the table until the
  // load turns the user away.
  int row = pd.CurrentItem + 1;
  return row >= 2 && row <= data::kMaxScheduleRows ? row : 0;
}

// Load of a print time: its caption, and for one beyond the table the
// message and back to the menu, storing nothing.
Next CaptionOrRefusal(AppContext& ctx, forms::Window& self, const std::string& prefix) {
  // The caption is set before the row is tested, so a refused print time carries its number in the
  // title as well.
  self.SetCaption(PrintTimeCaption(prefix, ctx.problem));
  if (PrintTimeRow(ctx.problem) != 0) return Next::Stay();
  ShowError(
      ctx.app,
      Lines("There is no Room for Print Time No. " + std::to_string(ctx.problem.CurrentItem) + ",",
            "the Dredged Fill Table holds " + std::to_string(data::kMaxScheduleRows - 1) +
                " Print Times at most."));
  return Next::Show(MenuName(ctx.problem.RestartMode));
}

// Continue after the print time is complete: the next print time, or the end of the list.
Next StepToNextPrintTime(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  // With three print times, CurrentItem goes 1, 2, 3; at 3 the list is over and the value stays 3.
  // The increment has to come before the screen is shown again, because the new window takes its
  // row and caption from CurrentItem.
  if (pd.CurrentItem < PrintTimeCount(pd)) {
    ++pd.CurrentItem;
    return Next::Show("DredgeFillPT");
  }
  if (pd.RestartMode == 1) return Next::Show("Remamenu");
  return Next::Show("Desication");
}

}  // namespace

int PrintTimeCount(const data::ProblemData& pd) {
  // Outside restart mode the schedule has one row before the first print time, so 4 rows make 3
  // print times.
  return pd.RestartMode == 1 ? pd.NumNewFillLayers : pd.NumScheduleRows - 1;
}

std::string PrintTimeCaption(const std::string& prefix, const data::ProblemData& pd) {
  return prefix + std::to_string(pd.CurrentItem) + " OF " + std::to_string(PrintTimeCount(pd));
}

// The boxes hold pointers into the row, so the problem data must outlive whatever is built from
// this design. The tab numbers 0 to 3 and 5 to 7 leave place 4 to the first print option; the
// other two options come after the buttons, at 8 and 9.
ScreenDesign DredgeFillPTDesign(data::ProblemData& pd) {
  FillRow& row = pd.FillSchedule[PrintTimeRow(pd)];
  ScreenDesign d{
      "DredgeFillPT",
      "DREDGED FILL DATA AT PRINT TIME No. ",
      0,
      0,
      25,
      80,
      {
          ItemLetter("Label1", 1, 1, "A."),
          Label("Label2", 1, 4, 2, 59,
                "Time Periods (days) after addition of First Dredged Fill Layer:"),
          Stores(ValueBox("Text1", 0, 64, 13).Tab(0), &row[data::kPrintTime]),
          ItemLetter("Label6", 4, 1, "B."),
          Label("Label3", 4, 4, 2, 59,
                "Initial Thickness of New Dredged Fill (If Greater than zero, properties of New "
                "Dredged Fill will be required):"),
          Stores(ValueBox("Text2", 3, 64, 13).Tab(1), &row[data::kFillThickness]),
          ItemLetter("Label7", 7, 1, "C."),
          Label("Label4", 7, 4, 3, 59,
                "No. of Time Periods after addition of First Dredged Fill layer at which "
                "Desiccation starts in the New Dredged Fill Layer:"),
          Stores(ValueBox("Text3", 6, 64, 13).Tab(2), &row[data::kDesiccationPeriods]),
          ItemLetter("Label8", 11, 1, "D."),
          Label("Label5", 11, 4, 2, 59,
                "Month at which Desiccation starts in New Dredged Fill (January = 1):"),
          Stores(ValueBox("Text4", 10, 64, 13).Tab(3), &row[data::kDesiccationMonth]),
          forms::Frame("Frame1", 14, 2, 5, 73, "Select Desired Print Option"),
          ContinueButton(20, 9).Tab(5),
          MainMenuButton(20, 33).Tab(6),
          UndoButton(20, 58).Tab(7),
      }};
  // The options sit on the three rows inside the frame's border, below its caption.
  for (auto& o : PrintOptionButtons("Frame1", 1, 71, {4, 8, 9}, row)) d.Add(std::move(o));
  return d;
}

ScreenDesign Dfptime2Design(data::ProblemData& pd) {
  // The control names do not follow the order on the screen: Text2 takes the material and has the
  // focus first, Text1 the void ratio after it.
  FillRow& row = pd.FillSchedule[PrintTimeRow(pd)];
  return {"Dfptime2",
          "DREDGED FILL PROPERTIES AT PRINT TIME No. ",
          3,
          10,
          17,
          60,
          {
              ItemLetter("Label1", 2, 1, "A."),
              Label("Label3", 2, 4, 1, 40, "Material Identification No. of New Fill:"),
              Stores(ValueBox("Text2", 1, 44, 13).Tab(0), &row[data::kFillMaterial]),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 1, 40, "Initial Void Ratio of New Dredged Fill:"),
              Stores(ValueBox("Text1", 4, 44, 13).Tab(1), &row[data::kFillVoidRatio]),
              ItemLetter("Label7", 8, 1, "C."),
              Label("Label5", 8, 4, 1, 38, "Number of Sub-Layers to Divide Layer:"),
              Label("Label2", 9, 4, 1, 34, "(Recommend 4 to 10 Sub-Layers)"),
              Stores(ValueBox("Text3", 7, 44, 13).Tab(2), &row[data::kFillSubLayers]),
              ContinueButton(12, 4).Tab(3),
              MainMenuButton(12, 22).Tab(4),
              UndoButton(12, 41).Tab(5),
          }};
}

std::unique_ptr<forms::Window> MakeDredgeFillPT(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = DredgeFillPTDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  FillRow& row = pd.FillSchedule[PrintTimeRow(pd)];
  auto table = TableOf(*w, design);
  // The order of these calls is the order of the checks, and the first one that fails gives the
  // message. With time 0 and thickness -1 the user reads about the time.
  table->Require(&row[data::kPrintTime], PositiveWhole,
                 Lines("The Time Periods after addition of the First Dredged Fill",
                       "must be an Integer Greater than Zero."));
  // Zero has to pass here, since it stands for a print time at which no new fill is placed.
  table->Require(
      &row[data::kFillThickness], NotNegative,
      Lines("The Initial Thickness of the New Dredged Fill", "can't be a Number Lower than Zero."));
  table->Require(&row[data::kDesiccationPeriods], PositiveWhole,
                 Lines("The Number of Time Periods after addition of First Dredged Fill Layer",
                       "at which Dessication Starts in the New Dredged Fill Layer must be",
                       "an Integer Greater than Zero."));
  table->Require(&row[data::kDesiccationMonth], IsMonth, MonthMessage());
  // The boxes only for a print time with a time; the print option always.
  ScreenRules rules = TableScreen(
      *w, table, pd.KeyRestoreText,
      {Fill::kAlways, [&row] { return row[data::kPrintTime] != 0; },
       [&ctx](forms::Window& self) { return CaptionOrRefusal(ctx, self, kDredgeFillPTPrefix); }});
  // The thickness is read from the row and not from the box, so this relies on Continue having
  // stored the boxes first. A stored 0.25 opens the properties page, and 0 goes straight to the
  // next print time. The reference to the row was taken when the window was made, so it stays on
  // this row even after CurrentItem moves on.
  rules.next = [&ctx, &row] {
    if (row[data::kFillThickness] > 0) return Next::Show("Dfptime2");
    return StepToNextPrintTime(ctx);
  };
  rules.menu = [&pd] { return Next::Show(MenuName(pd.RestartMode)); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

std::unique_ptr<forms::Window> MakeDfptime2(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = Dfptime2Design(pd);
  auto w = std::make_unique<forms::Window>(design);
  FillRow& row = pd.FillSchedule[PrintTimeRow(pd)];
  auto table = TableOf(*w, design);
  // Restart data may name a material of the run being continued: any number passes there.
  LayerMaterialChecks(*table, pd, row,
                      Lines("The Number of Sub-Layer to Divide the New Dredged",
                            "Fill must be an Integer Greater than Zero."),
                      [&pd] { return pd.RestartMode == 1; });
  // A stored void ratio other than 0 tells that this page was filled in before; without one the
  // boxes start empty instead of showing zeros.
  ScreenRules rules = TableScreen(
      *w, table, pd.KeyRestoreText,
      {Fill::kAlways, [&row] { return row[data::kFillVoidRatio] != 0; },
       [&ctx](forms::Window& self) { return CaptionOrRefusal(ctx, self, kDfptime2Prefix); }});
  // This is the last page of a print time, so Continue moves on without a further condition.
  rules.next = [&ctx] { return StepToNextPrintTime(ctx); };
  rules.menu = [&pd] { return Next::Show(MenuName(pd.RestartMode)); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
