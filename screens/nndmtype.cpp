#include "screens/nndmtype.h"

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {

using forms::Label;
using forms::Next;

ScreenDesign NndmtypeDesign(data::ProblemData& pd) {
  return {"Nndmtype",
          "DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART",
          3,
          9,
          12,
          62,
          {
              Label("Label1", 3, 2, 1, 43, "Total Number of New Dredged Fill Materials:"),
              Stores(ValueBox("Text1", 2, 46, 12),
                     Count{&pd.NumNewFillMaterials, kMaxNewFillMaterials,
                           CapacityMessage(kMaxNewFillMaterials, "New Dredged Fill Materials")}),
              ContinueButton(7, 5),
              MainMenuButton(7, 22),
              UndoButton(7, 40),
          }};
}

std::unique_ptr<forms::Window> MakeNndmtype(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = NndmtypeDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // No check of the system's own: only what the table cannot hold is refused,
  // on Continue with the OK box, on Main Menu with the exit question.
  auto table = TableOf(*w, design);
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, {Fill::kEmptyIfZero});
  rules.next = [&pd] {
    if (pd.NumNewFillMaterials > 0) {
      pd.CurrentItem = 1;
      return Next::Show("Maproper");
    }
    return Next::Show("Nndflaye");
  };
  rules.menu = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("Remamenu");
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
