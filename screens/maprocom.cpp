#include "screens/maprocom.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

// The layer row the screen edits. CurrentItem is kept within the table by
// the screens that set it; the clamp makes sure nothing indexes outside it.
int LayerRow(const data::ProblemData& pd) {
  return std::clamp<int>(pd.CurrentItem, 1, data::kMaxFoundationLayers);
}

}  // namespace

std::string MaprocomCaption(int layer) {
  return "PROPERTIES OF COMPRESIBLE FOUNDATION LAYER No. " + std::to_string(layer);
}

forms::WindowDesign MaprocomDesign() {
  return {"Maprocom",
          "",
          2,
          9,
          17,
          61,
          {
              ItemLetter("Label8", 2, 3, "A."),
              ItemLetter("Label5", 5, 3, "B."),
              ItemLetter("Label6", 8, 3, "C."),
              Label("Label2", 2, 6, 1, 32, "Material Identification Number:"),
              ValueBox("Text2", 1, 40, 16),
              Label("Label1", 5, 6, 1, 32, "Initial Thickness of Layer:"),
              ValueBox("Text1", 4, 40, 16),
              Label("Label3", 8, 6, 1, 32, "Number of Sub-Layers:"),
              Label("Label4", 9, 6, 1, 32, "(Recomended 4 to 10 Sub-Layers)"),
              ValueBox("Text3", 7, 40, 16),
              ContinueButton(12, 4),
              MainMenuButton(12, 23),
              UndoButton(12, 43),
          }};
}

std::unique_ptr<forms::Window> MakeMaprocom(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(MaprocomDesign());
  data::ProblemData& pd = ctx.problem;
  auto& layer = pd.FoundationLayer[LayerRow(pd)];
  auto table = std::make_shared<BoxTable>(
      *w, std::vector<Box>{{"Text1", &layer[1]}, {"Text2", &layer[2]}, {"Text3", &layer[3]}});
  table->RequireThenFits("Text1", Positive,
                         Lines("The Initial Thickness of the Compressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  table->RequireThenFits(
      "Text2", PositiveWhole,
      Lines("The Material Identification Number must be", "an Integer Greater than Zero."));
  table->Require(
      "Text2",
      [&pd](double id) {
        const int last = std::min<int>(pd.NumFoundationMaterials, data::kMaxMaterials);
        for (int k = 1; k <= last; ++k)
          if (pd.Material[k][1] == id) return true;
        return false;
      },
      Lines("This Material Identification Number is not", "Defined, Please try again."));
  table->RequireThenFits("Text3", PositiveWhole,
                         Lines("The Number of Sub-Layers of the Compressible Foundation",
                               "Layer must be an Integer Greater than Zero."));
  table->MenuKeepsLastFailure();
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&layer] { return layer[1] != 0; },
                                   [&pd](forms::Window& self) {
                                     self.SetCaption(MaprocomCaption(pd.CurrentItem));
                                     return Next::Stay();
                                   }});
  rules.next = [&pd] {
    if (pd.CurrentItem < pd.NumFoundationLayers && pd.CurrentItem < data::kMaxFoundationLayers) {
      ++pd.CurrentItem;
      return Next::Show("Maprocom");
    }
    return Next::Show("Mapricom");
  };
  rules.menu = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("Mainmenu");
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
