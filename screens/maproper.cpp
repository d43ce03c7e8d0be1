#include "screens/maproper.h"

#include <algorithm>
#include <vector>

#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr DisplayForm kGeneral = DisplayForm::kGeneral;

}  // namespace

std::string MaterialCaption(const data::ProblemData& pd) {
  if (pd.CurrentItem <= pd.NumFoundationMaterials)
    return "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No." + std::to_string(pd.CurrentItem);
  return "PROPERTIES OF DREDGED FILL MATERIAL No." +
         std::to_string(pd.CurrentItem - pd.NumFoundationMaterials);
}

forms::WindowDesign MaproperDesign() {
  return {"Maproper",
          "",
          2,
          10,
          19,
          59,
          {
              ItemLetter("Label8", 2, 2, "A."),
              ItemLetter("Label5", 5, 2, "B."),
              ItemLetter("Label6", 8, 2, "C."),
              ItemLetter("Label7", 11, 2, "D."),
              Label("Label1", 2, 5, 1, 32, "Material Identification Number:"),
              ValueBox("Text1", 1, 39, 16),
              Label("Label2", 5, 5, 1, 31, "Specific Gravity of Solids:"),
              ValueBox("Text2", 4, 39, 16),
              Label("Label3", 8, 5, 1, 32, "Cα/Cc:"),
              ValueBox("Text3", 7, 39, 16),
              Label("Label4", 11, 5, 1, 32, "Cr/Cc:"),
              ValueBox("Text4", 10, 39, 16),
              ContinueButton(14, 4),
              MainMenuButton(14, 22),
              UndoButton(14, 41),
          }};
}

std::unique_ptr<forms::Window> MakeMaproper(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(MaproperDesign());
  data::ProblemData& pd = ctx.problem;
  const int c = data::MaterialPosition(pd);
  auto& m = pd.Material[c];
  // Undo leaves the number and the gravity as typed while they are stored as 0.
  auto table = std::make_shared<BoxTable>(
      *w, std::vector<Box>{{"Text1", &m[1], -1, kGeneral, Fill::kKeepIfZero},
                           {"Text2", &m[2], -1, kGeneral, Fill::kKeepIfZero},
                           {"Text3", &m[3]},
                           {"Text4", &m[4]}});
  table->Require(
      "Text1", PositiveWhole,
      Lines("The Material Identification Number", "must be an Integer Greater than Zero."));
  table->Require(
      "Text1",
      [&pd, c](double id) {
        for (int i = 1; i <= data::MaterialsInUse(pd); ++i)
          if (i != c && pd.Material[i][1] == id) return false;
        return true;
      },
      Lines("This Material Identification Number has already been",
            "used to Define a Different Material."));
  table->Require("Text2", Positive,
                 Lines("The Specific Gravity of the Material", "must be Greater than Zero."));
  table->MenuKeepsLastFailure();
  const bool defaultRatios = pd.SecondaryCompression == 0 && pd.RestartMode != 1;
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText,
                  {Fill::kAlways, [&m, defaultRatios] { return m[1] != 0 && !defaultRatios; },
                   [&pd, table, &m, defaultRatios](forms::Window& self) {
                     self.SetCaption(MaterialCaption(pd));
                     self.Move(2, 10, 19, 59);
                     if (defaultRatios) {
                       // Without secondary compression the ratios take KAVRO's defaults.
                       ShowValue(self("Text3"), 0.04, kGeneral);
                       ShowValue(self("Text4"), 0.15, kGeneral);
                       self("Text3").SetEnabled(false);
                       self("Text4").SetEnabled(false);
                       if (m[1] != 0) table->Show({"Text1", "Text2"}, Fill::kAlways);
                     }
                     return Next::Stay();
                   }});
  rules.next = [] { return Next::Show("Properti"); };
  rules.menu = [&pd] { return Next::Show(MenuName(pd.RestartMode)); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
