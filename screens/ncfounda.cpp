#include "screens/ncfounda.h"

#include <cmath>

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

ScreenDesign NcfoundaDesign(data::ProblemData& pd) {
  return {"Ncfounda",
          "COMPRESSIBLE FOUNDATION",
          3,
          11,
          11,
          58,
          {
              Label("Label1", 2, 1, 1, 41, "Number of Compressible Foundation Layers:"),
              Stores(ValueBox("Text1", 1, 43, 12),
                     Count{&pd.NumFoundationLayers, data::kMaxFoundationLayers,
                           Lines("The Number of Compressible Foundation Layers",
                                 "can't be Greater than 100.")}),
              ContinueButton(6, 4),
              MainMenuButton(6, 21),
              UndoButton(6, 39),
          }};
}

std::unique_ptr<forms::Window> MakeNcfounda(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = NcfoundaDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // A count the layer table cannot hold is refused, on Continue and on Main
  // Menu alike, instead of being stored. The count is the rounded value
  // (halves to even), so -0.5 is 0 and 100.5 is 100.
  auto table = TableOf(*w, design);
  table->RequireThenFits(
      &pd.NumFoundationLayers, [](double v) { return !std::isnan(v) && std::nearbyint(v) >= 0; },
      Lines("The Number of Compressible Foundation Layers", "can't be Lower than Zero."));
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&pd] { return pd.NumFoundationLayers > 0; }});
  rules.next = [&pd] {
    if (pd.NumFoundationLayers > 0) {
      pd.CurrentItem = 1;
      return Next::Show("Maprocom");
    }
    return Next::Show("Mapricom");
  };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
