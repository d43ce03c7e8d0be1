/*
 * Edits the identification number, specific gravity and two compression ratios of one material.
 * Foundation and fill materials share one table, and the current item decides both the row and
 * which kind the caption names. When secondary compression is off and the restart mode is not 1,
 * the ratios are shown as fixed defaults and cannot be edited. The row and this choice are settled
 * while the window is built, so both inputs must be right before then. Continue goes on to
 * Properti, and Main Menu to the menu that fits the restart mode.
 */
#include "screens/maproper.h"

#include <algorithm>
#include <vector>

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

// Fill materials are numbered from 1 again after the foundation ones. With two foundation
// materials, item 2 is foundation material No.2 and item 3 is fill material No.1.
std::string MaterialCaption(const data::ProblemData& pd) {
  if (pd.CurrentItem <= pd.NumFoundationMaterials)
    return "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No." + std::to_string(pd.CurrentItem);
  return "PROPERTIES OF DREDGED FILL MATERIAL No." +
         std::to_string(pd.CurrentItem - pd.NumFoundationMaterials);
}

ScreenDesign MaproperDesign(data::ProblemData& pd) {
  // Box addresses point into this row, so another material needs a new window.
  auto& m = pd.Material[data::MaterialPosition(pd)];
  // Undo leaves the number and the gravity as typed while they are stored as 0.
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
              Stores(ValueBox("Text1", 1, 39, 16), &m[data::kMaterialId]).UndoKeepsIfZero(),
              Label("Label2", 5, 5, 1, 31, "Specific Gravity of Solids:"),
              Stores(ValueBox("Text2", 4, 39, 16), &m[data::kSpecificGravity]).UndoKeepsIfZero(),
              Label("Label3", 8, 5, 1, 32, "Cα/Cc:"),
              Stores(ValueBox("Text3", 7, 39, 16), &m[data::kSecondaryRatio]),
              Label("Label4", 11, 5, 1, 32, "Cr/Cc:"),
              Stores(ValueBox("Text4", 10, 39, 16), &m[data::kRecompressionRatio]),
              ContinueButton(14, 4),
              MainMenuButton(14, 22),
              UndoButton(14, 41),
          }};
}

std::unique_ptr<forms::Window> MakeMaproper(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = MaproperDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // Copied by value into the duplicate check below, which must go on skipping the row being
  // edited.
  const int c = data::MaterialPosition(pd);
  auto& m = pd.Material[c];
  // These addresses serve twice: to read the stored values and to name the boxes in the rules.
  float* id = &m[data::kMaterialId];
  float* gravity = &m[data::kSpecificGravity];
  auto table = TableOf(*w, design);
  table->Require(
      id, PositiveWhole,
      Lines("The Material Identification Number", "must be an Integer Greater than Zero."));
  table->Require(
      id,
      [&pd, c](double value) {
        // A material may keep its own number. With 10 and 20 in use, editing row 2 accepts 20,
        // since that row is skipped, and refuses 10, which belongs to row 1.
        for (int i = 1; i <= data::MaterialsInUse(pd); ++i)
          if (i != c && pd.Material[i][data::kMaterialId] == value) return false;
        return true;
      },
      Lines("This Material Identification Number has already been",
            "used to Define a Different Material."));
  table->Require(gravity, Positive,
                 Lines("The Specific Gravity of the Material", "must be Greater than Zero."));
  // When several checks fail, Main Menu reports the last of them, while Continue stops at the
  // first.
  table->MenuKeepsLastFailure();
  // Decided once per window, so the load condition and the hook cannot disagree.
  const bool defaultRatios = pd.SecondaryCompression == 0 && pd.RestartMode != 1;
  // The normal load is held back while defaults apply, because it would fill the ratio boxes from
  // the stored row. It is also held back for an identification number of 0, so a new material
  // opens with empty boxes.
  ScreenRules rules =
      TableScreen(*w, table, pd.KeyRestoreText,
                  {Fill::kAlways, [id, defaultRatios] { return *id != 0 && !defaultRatios; },
                   [&pd, table, &m, id, gravity, defaultRatios](forms::Window& self) {
                     self.SetCaption(MaterialCaption(pd));
                     self.Move(2, 10, 19, 59);
                     if (defaultRatios) {
                       // Without secondary compression the ratios take KAVRO's defaults.
                       for (auto [column, ratio] : {std::pair{data::kSecondaryRatio, 0.04},
                                                    std::pair{data::kRecompressionRatio, 0.15}}) {
                         forms::Control& box = table->ControlOf(&m[column]);
                         // Writes to the box alone; the hook itself does not assign the stored
                         // ratio.
                         ShowValue(box, ratio, DisplayForm::kGeneral);
                         box.SetEnabled(false);
                       }
                       // Number and gravity were left out when the normal load was held back, so
                       // they are shown here, again only for a material that already has a number.
                       if (*id != 0) table->Show({id, gravity}, Fill::kAlways);
                     }
                     return Next::Stay();
                   }});
  rules.next = [] { return Next::Show("Properti"); };
  // The target is worked out when the button is pressed, from the restart mode at that time.
  rules.menu = [&pd] { return Next::Show(MenuName(pd.RestartMode)); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
