#include "screens/numbpt.h"

#include "data/problem_data.h"
#include "screens/conventions.h"
#include "screens/fdrefill_support.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Next;

static_assert(kMaxPrintTimes == data::kMaxScheduleRows - 1);

}  // namespace

ScreenDesign NumbptDesign(data::ProblemData& pd) {
  return {"Numbpt",
          "NUMBER OF PRINT TIMES",
          3,
          10,
          11,
          58,
          {
              forms::Label("Label1", 2, 1, 1, 42, "Total Number of Print Times in Simulation:"),
              Stores(ValueBox("Text1", 1, 43, 12), Count{&pd.NumScheduleRows, 1}),
              ContinueButton(6, 4),
              MainMenuButton(6, 21),
              UndoButton(6, 39),
          }};
}

std::unique_ptr<forms::Window> MakeNumbpt(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = NumbptDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // The count is kept with one row more, for the first dredged fill layer. A
  // new problem has no rows at all: Undo then shows -1.
  auto table = TableOf(*w, design);
  table->Require(&pd.NumScheduleRows, PositiveWhole,
                 Lines("The Total Number of Print Times in Simulation",
                       "must be an Integer Greater than Zero."));
  // The table has a row for the first layer and one per print time; a larger
  // count would be stored for rows that do not exist.
  table->Require(
      &pd.NumScheduleRows, [](double count) { return count <= kMaxPrintTimes; },
      Lines("The Total Number of Print Times in Simulation",
            "can not be Greater than " + std::to_string(kMaxPrintTimes) + "."));
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&pd] { return pd.NumScheduleRows - 1 > 0; }});
  rules.next = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("DredgeFillPT");
  };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
