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

// A whole number above 0 that fits a SINGLE: "" or `message`.
std::string PositiveWhole(const forms::Control& box, const std::string& message) {
  const double v = BoxValue(box);
  if (v <= 0 || !IsWholeNumber(v)) return message;
  return SingleRangeCheck(box);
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
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  for (const char* box : {"Text1", "Text2", "Text3"}) AttachKeyFilter(*w, box, pd.KeyRestoreText);

  auto show = [&pd, win] {
    const auto& layer = pd.FoundationLayer[LayerRow(pd)];
    ShowValue((*win)("Text1"), layer[1], DisplayForm::kGeneral);
    ShowValue((*win)("Text2"), layer[2], DisplayForm::kGeneral);
    ShowValue((*win)("Text3"), layer[3], DisplayForm::kGeneral);
  };

  w->OnLoad([&pd, win, show](forms::Window&) {
    win->SetCaption(MaprocomCaption(pd.CurrentItem));
    if (pd.FoundationLayer[LayerRow(pd)][1] != 0) show();
    return Next::Stay();
  });

  // The four checks in order; each also refuses a number too large to store.
  auto checks = std::make_shared<std::vector<Check>>();
  *checks = {
      Check([win] {
        if (BoxValue((*win)("Text1")) <= 0)
          return Lines("The Initial Thickness of the Compressible Foundation",
                       "Layer must be a Number Greater than Zero.");
        return SingleRangeCheck((*win)("Text1"));
      }),
      Check([win] {
        return PositiveWhole((*win)("Text2"), Lines("The Material Identification Number must be",
                                                    "an Integer Greater than Zero."));
      }),
      Check([&pd, win] {
        // Compared as stored: the layer keeps the number as a SINGLE.
        const float id = static_cast<float>(BoxValue((*win)("Text2")));
        const int last = std::min<int>(pd.NumFoundationMaterials, data::kMaxMaterials);
        for (int k = 1; k <= last; ++k)
          if (pd.Material[k][1] == id) return std::string();
        return Lines("This Material Identification Number is not", "Defined, Please try again.");
      }),
      Check([win] {
        return PositiveWhole((*win)("Text3"),
                             Lines("The Number of Sub-Layers of the Compressible Foundation",
                                   "Layer must be an Integer Greater than Zero."));
      }),
  };

  ScreenRules rules;
  rules.checks = [checks] { return FirstFailure(*checks); };
  rules.menuChecks = [checks] { return LastFailure(*checks); };
  rules.store = [&pd, win] {
    auto& layer = pd.FoundationLayer[LayerRow(pd)];
    StoreBox((*win)("Text1"), layer[1]);
    StoreBox((*win)("Text2"), layer[2]);
    StoreBox((*win)("Text3"), layer[3]);
  };
  rules.next = [&ctx, &pd] {
    if (pd.CurrentItem < pd.NumFoundationLayers && pd.CurrentItem < data::kMaxFoundationLayers) {
      ++pd.CurrentItem;
      return Next::Show("Maprocom");
    }
    return ShowIfAvailable(ctx, "Mapricom");
  };
  rules.menu = [&pd] {
    pd.CurrentItem = 1;
    return Next::Show("Mainmenu");
  };
  rules.undo = show;
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
