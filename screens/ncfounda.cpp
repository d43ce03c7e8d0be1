#include "screens/ncfounda.h"

#include <cmath>

#include "data/number_text.h"
#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

forms::WindowDesign NcfoundaDesign() {
  return {"Ncfounda",
          "COMPRESSIBLE FOUNDATION",
          3,
          11,
          11,
          58,
          {
              Label("Label1", 2, 1, 1, 41, "Number of Compressible Foundation Layers:"),
              ValueBox("Text1", 1, 43, 12),
              ContinueButton(6, 4),
              MainMenuButton(6, 21),
              UndoButton(6, 39),
          }};
}

std::string LayerCountCheck(double value) {
  // The count is the rounded value (halves to even), so -0.5 is 0 and 100.5 is 100.
  const double rounded = std::nearbyint(value);
  if (std::isnan(value) || rounded < 0)
    return Lines("The Number of Compressible Foundation Layers", "can't be Lower than Zero.");
  int16_t probe = 0;
  if (!data::StoreInteger(value, probe)) return std::string(kOutOfRangeMessage);
  if (rounded > data::kMaxFoundationLayers)
    return Lines("The Number of Compressible Foundation Layers", "can't be Greater than 100.");
  return "";
}

std::unique_ptr<forms::Window> MakeNcfounda(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(NcfoundaDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  AttachKeyFilter(*w, "Text1", pd.KeyRestoreText);

  w->OnLoad([&pd, win](forms::Window&) {
    if (pd.NumFoundationLayers > 0)
      ShowValue((*win)("Text1"), pd.NumFoundationLayers, DisplayForm::kGeneral);
    return Next::Stay();
  });

  ScreenRules rules;
  // A count the layer table cannot hold is refused here, on Continue and on
  // Main Menu alike, instead of being stored.
  rules.checks = [win] { return LayerCountCheck(BoxValue((*win)("Text1"))); };
  rules.store = [&pd, win] { StoreBox((*win)("Text1"), pd.NumFoundationLayers); };
  rules.next = [&ctx, &pd] {
    if (pd.NumFoundationLayers > 0) {
      pd.CurrentItem = 1;
      return ShowIfAvailable(ctx, "Maprocom");
    }
    return ShowIfAvailable(ctx, "Mapricom");
  };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  rules.undo = [&pd, win] {
    ShowValue((*win)("Text1"), pd.NumFoundationLayers, DisplayForm::kGeneral);
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
