#include "screens/numbpt.h"

#include "data/problem_data.h"
#include "screens/conventions.h"
#include "screens/fdrefill_support.h"

namespace screens {
namespace {

using forms::Next;

static_assert(kMaxPrintTimes == data::kMaxScheduleRows - 1);

std::string NumbptCheck(forms::Window& w) {
  double count = BoxValue(w("Text1"));
  if (!PositiveWhole(count))
    return Lines("The Total Number of Print Times in Simulation",
                 "must be an Integer Greater than Zero.");
  // The table has a row for the first layer and one per print time; a larger
  // count would be stored for rows that do not exist.
  if (count > kMaxPrintTimes)
    return Lines("The Total Number of Print Times in Simulation",
                 "can not be Greater than " + std::to_string(kMaxPrintTimes) + ".");
  return "";
}

}  // namespace

forms::WindowDesign NumbptDesign() {
  return {"Numbpt",
          "NUMBER OF PRINT TIMES",
          3,
          10,
          11,
          58,
          {
              forms::Label("Label1", 2, 1, 1, 42, "Total Number of Print Times in Simulation:"),
              ValueBox("Text1", 1, 43, 12),
              ContinueButton(6, 4),
              MainMenuButton(6, 21),
              UndoButton(6, 39),
          }};
}

std::unique_ptr<forms::Window> MakeNumbpt(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(NumbptDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  AttachKeyFilter(*w, "Text1", pd.KeyRestoreText);

  auto printTimes = [&pd] { return static_cast<int>(pd.NumScheduleRows) - 1; };
  w->OnLoad([printTimes](forms::Window& self) {
    if (printTimes() > 0) ShowValue(self("Text1"), printTimes(), DisplayForm::kGeneral);
    return Next::Stay();
  });

  ScreenRules rules;
  rules.checks = [win] { return NumbptCheck(*win); };
  rules.store = [win, &pd] {
    // The check has made it a whole number from 1 to kMaxPrintTimes.
    pd.NumScheduleRows = static_cast<int16_t>(BoxValue((*win)("Text1")) + 1);
  };
  rules.next = [&ctx, &pd] {
    pd.CurrentItem = 1;
    return ShowIfAvailable(ctx, "DredgeFillPT");
  };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  // A new problem has no rows at all: Undo then shows -1.
  rules.undo = [win, printTimes] {
    ShowValue((*win)("Text1"), printTimes(), DisplayForm::kGeneral);
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
