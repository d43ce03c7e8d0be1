/*
 * Edits one compressible foundation layer at a time and walks through the layers by showing itself
 * again. CurrentItem picks the row when the window is built, and Continue raises it before asking
 * for the next window, so each layer gets a new window bound to its own row. After the last layer
 * the walk goes on to Mapricom, and Main Menu sets CurrentItem back to 1. The material number
 * typed here must match one already defined for the foundation.
 */
#include "screens/maprocom.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screens/conventions.h"
#include "screens/screen_design.h"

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

ScreenDesign MaprocomDesign(data::ProblemData& pd) {
  // The row is chosen once, here. A later change of CurrentItem does not redirect boxes already
  // tied to this row.
  auto& layer = pd.FoundationLayer[LayerRow(pd)];
  // The caption is left empty because it depends on the layer number and is set when the screen
  // loads. Text2 is listed before Text1 to make Tab follow the rows on the screen.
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
              Stores(ValueBox("Text2", 1, 40, 16), &layer[data::kLayerMaterial]),
              Label("Label1", 5, 6, 1, 32, "Initial Thickness of Layer:"),
              Stores(ValueBox("Text1", 4, 40, 16), &layer[data::kLayerThickness]),
              Label("Label3", 8, 6, 1, 32, "Number of Sub-Layers:"),
              Label("Label4", 9, 6, 1, 32, "(Recomended 4 to 10 Sub-Layers)"),
              Stores(ValueBox("Text3", 7, 40, 16), &layer[data::kLayerSubLayers]),
              ContinueButton(12, 4),
              MainMenuButton(12, 23),
              UndoButton(12, 43),
          }};
}

std::unique_ptr<forms::Window> MakeMaprocom(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = MaprocomDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // A reference into the problem record, so the lambdas that capture it still reach the row after
  // this function has returned.
  auto& layer = pd.FoundationLayer[LayerRow(pd)];
  auto table = TableOf(*w, design);
  // Thickness is checked first although it is the second box, so a screen left empty reports the
  // thickness.
  table->RequireThenFits(&layer[data::kLayerThickness], Positive,
                         Lines("The Initial Thickness of the Compressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  table->RequireThenFits(
      &layer[data::kLayerMaterial], PositiveWhole,
      Lines("The Material Identification Number must be", "an Integer Greater than Zero."));
  // Runs after the whole-number rule on the same field, so the search sees only positive integers.
  table->Require(
      &layer[data::kLayerMaterial],
      [&pd](double id) {
        // Only the foundation rows are searched. With foundation materials 10 and 20 and fill
        // material 30, typing 30 is refused.
        const int last = std::min<int>(pd.NumFoundationMaterials, data::kMaxMaterials);
        for (int k = 1; k <= last; ++k)
          if (pd.Material[k][data::kMaterialId] == id) return true;
        return false;
      },
      Lines("This Material Identification Number is not", "Defined, Please try again."));
  table->RequireThenFits(&layer[data::kLayerSubLayers], PositiveWhole,
                         Lines("The Number of Sub-Layers of the Compressible Foundation",
                               "Layer must be an Integer Greater than Zero."));
  // With material 10 and the other two boxes empty, Main Menu reports the sub-layers, the last
  // check to fail, where Continue reports the thickness.
  table->MenuKeepsLastFailure();
  // A thickness of 0 means the layer was never completed, so its boxes open empty even if other
  // columns hold values.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText,
                  {Fill::kAlways, [&layer] { return layer[data::kLayerThickness] != 0; },
                   [&pd](forms::Window& self) {
                     self.SetCaption(MaprocomCaption(pd.CurrentItem));
                     return Next::Stay();
                   }});
  rules.next = [&pd] {
    // With three layers the item goes 1, 2, 3 and then Mapricom follows with CurrentItem still 3.
    // The second condition ends the walk at the end of the table when the count is larger.
    if (pd.CurrentItem < pd.NumFoundationLayers && pd.CurrentItem < data::kMaxFoundationLayers) {
      ++pd.CurrentItem;
      return Next::Show("Maprocom");
    }
    return Next::Show("Mapricom");
  };
  rules.menu = [&pd] {
    // The next visit then starts at the first layer again.
    pd.CurrentItem = 1;
    return Next::Show("Mainmenu");
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
