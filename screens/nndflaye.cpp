#include "screens/nndflaye.h"

#include <cmath>

#include "screens/conventions.h"
#include "screens/nndmtype.h"
#include "screens/screen_design.h"

namespace screens {

using forms::Label;
using forms::Next;

ScreenDesign NndflayeDesign(data::ProblemData& pd) {
  return {"Nndflaye",
          "NEW DREDGED FILL LAYERS",
          3,
          9,
          11,
          61,
          {
              Label("Label1", 2, 2, 1, 42, "Total Number of New Dredged Fill Layers:"),
              Stores(ValueBox("Text1", 1, 44, 12),
                     Count{&pd.NumNewFillLayers, kMaxNewFillLayers,
                           CapacityMessage(kMaxNewFillLayers, "New Dredged Fill Layers")}),
              ContinueButton(6, 5),
              MainMenuButton(6, 22),
              UndoButton(6, 40),
          }};
}

std::unique_ptr<forms::Window> MakeNndflaye(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = NndflayeDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  auto table = TableOf(*w, design);
  // The count as stored, rounded, must be above zero, or the print times that
  // follow would count "OF 0" and fill a row that is never saved. Main Menu
  // stores whatever is typed, as long as the table can hold it.
  table->Require(
      &pd.NumNewFillLayers, [](double v) { return std::nearbyint(v) > 0; },
      Lines("Then Number of New Dredged Fill Layers", "must be Greater than Zero."),
      OnMenu::kSkipped);
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
  rules.next = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("DredgeFillPT");
  };
  rules.menu = [] { return Next::Show("Remamenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
