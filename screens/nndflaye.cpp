#include "screens/nndflaye.h"

#include "screens/conventions.h"
#include "screens/nndmtype.h"

namespace screens {

using forms::Label;
using forms::Next;

forms::WindowDesign NndflayeDesign() {
  return {"Nndflaye",
          "NEW DREDGED FILL LAYERS",
          3,
          9,
          11,
          61,
          {
              Label("Label1", 2, 2, 1, 42, "Total Number of New Dredged Fill Layers:"),
              ValueBox("Text1", 1, 44, 12),
              ContinueButton(6, 5),
              MainMenuButton(6, 22),
              UndoButton(6, 40),
          }};
}

std::unique_ptr<forms::Window> MakeNndflaye(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(NndflayeDesign());
  data::ProblemData& pd = ctx.problem;
  forms::Control& text1 = (*w)("Text1");
  AttachKeyFilter(*w, "Text1", pd.KeyRestoreText);

  w->OnLoad([&pd, &text1](forms::Window&) {
    ShowValueUnlessZero(text1, pd.NumNewFillLayers, DisplayForm::kGeneral);
    return Next::Stay();
  });

  auto capacity = [&text1] {
    return CountCapacityCheck(text1, kMaxNewFillLayers, "New Dredged Fill Layers");
  };
  ScreenRules rules;
  // The entry as typed, before rounding, must be above zero: 0.4 passes and stores 0.
  rules.checks = [&text1, capacity] {
    if (!(BoxValue(text1) > 0))
      return Lines("Then Number of New Dredged Fill Layers", "must be Greater than Zero.");
    return capacity();
  };
  // Main Menu stores whatever is typed, as long as the table can hold it.
  rules.menuChecks = capacity;
  rules.store = [&pd, &text1] { StoreCount(text1, pd.NumNewFillLayers); };
  rules.next = [&ctx, &pd] {
    pd.CurrentItem = 1;
    return ShowIfAvailable(ctx, "DredgeFillPT");
  };
  rules.menu = [] { return Next::Show("Remamenu"); };
  rules.undo = [&pd, &text1] { ShowValue(text1, pd.NumNewFillLayers, DisplayForm::kGeneral); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
