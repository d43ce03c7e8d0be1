#include "screens/nndmtype.h"

#include "screens/conventions.h"

namespace screens {

using forms::Label;
using forms::Next;

forms::WindowDesign NndmtypeDesign() {
  return {"Nndmtype",
          "DIFFERENT DREDGED FILL MATERIAL TYPES IN RESTART",
          3,
          9,
          12,
          62,
          {
              Label("Label1", 3, 2, 1, 43, "Total Number of New Dredged Fill Materials:"),
              ValueBox("Text1", 2, 46, 12),
              ContinueButton(7, 5),
              MainMenuButton(7, 22),
              UndoButton(7, 40),
          }};
}

std::unique_ptr<forms::Window> MakeNndmtype(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(NndmtypeDesign());
  data::ProblemData& pd = ctx.problem;
  forms::Control& text1 = (*w)("Text1");
  AttachKeyFilter(*w, "Text1", pd.KeyRestoreText);

  w->OnLoad([&pd, &text1](forms::Window&) {
    ShowValueUnlessZero(text1, pd.NumNewFillMaterials, DisplayForm::kGeneral);
    return Next::Stay();
  });

  // No check of the system's own: only what the table cannot hold is refused,
  // on Continue with the OK box, on Main Menu with the exit question.
  auto capacity = [&text1] {
    return CountCapacityCheck(text1, kMaxNewFillMaterials, "New Dredged Fill Materials");
  };
  ScreenRules rules;
  rules.checks = capacity;
  rules.store = [&pd, &text1] { StoreCount(text1, pd.NumNewFillMaterials); };
  rules.next = [&ctx, &pd] {
    if (pd.NumNewFillMaterials > 0) {
      pd.CurrentItem = 1;
      return ShowIfAvailable(ctx, "Maproper");
    }
    return Next::Show("Nndflaye");
  };
  rules.menu = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("Remamenu");
  };
  rules.undo = [&pd, &text1] { ShowValue(text1, pd.NumNewFillMaterials, DisplayForm::kGeneral); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
