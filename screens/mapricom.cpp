/*
 * Builds the screen for the seven values of the incompressible foundation, with each box tied to
 * the address of its field in the problem record. The design supplies those pairs, the rule table
 * made from it checks the typed values, and the shared button wiring does the storing and the
 * moves. Continue goes on to Fdrefill and Main Menu returns to the menu. The field's address is
 * also the key by which rules and hooks find a box, so design and rules must name the same fields.
 */
#include "screens/mapricom.h"

#include <memory>
#include <string>
#include <vector>

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

}  // namespace

// The design holds addresses inside pd, so pd must outlive any window built from it for editing.
// Boxes are listed in the order Tab visits them. Each box starts one row above its label because
// it is three rows high: Text1 covers rows 1 to 3, and its middle row lines up with the label on
// row 2.
ScreenDesign MapricomDesign(data::ProblemData& pd) {
  return {
      "Mapricom",
      "PROPERTIES OF INCOMPRESIBLE FOUNDATION LAYER",
      0,
      3,
      25,
      73,
      {
          ItemLetter("Label8", 2, 2, "A."),
          Label("Label2", 2, 5, 1, 27, "Void Ratio:"),
          Stores(ValueBox("Text1", 1, 36, 15), &pd.IncompFoundation[data::kFoundationVoidRatio]),
          ItemLetter("Label9", 5, 2, "B."),
          Label("Label3", 5, 5, 1, 28, "Permeability:"),
          Stores(ValueBox("Text2", 4, 36, 15), &pd.IncompFoundation[data::kFoundationPermeability]),
          ItemLetter("Label10", 8, 2, "C."),
          Label("Label4", 8, 5, 2, 28, "Length of Drainage Path in Incompressible Foundation:"),
          Stores(ValueBox("Text3", 7, 36, 15), &pd.IncompFoundation[data::kDrainagePathLength]),
          ItemLetter("Label11", 11, 2, "D."),
          Label("Label5", 11, 5, 2, 30, "Elevation at the Top of Incompressible Foundation:"),
          Stores(ValueBox("Text4", 10, 36, 15),
                 &pd.IncompFoundation[data::kFoundationTopElevation]),
          ItemLetter("Label12", 14, 2, "E."),
          Label("Label6", 14, 5, 2, 28, "Elevation of External Water Table:"),
          Stores(ValueBox("Text5", 13, 36, 15), &pd.IncompFoundation[data::kWaterTableElevation]),
          ItemLetter("Label13", 17, 2, "F."),
          Label("Label1", 17, 5, 1, 26, "Unit Weight of Water:"),
          Stores(ValueBox("Text6", 16, 36, 15), &pd.IncompFoundation[data::kUnitWeightOfWater]),
          ItemLetter("Label14", 20, 2, "G."),
          Label("Label7", 20, 5, 3, 31,
                "Excess Pore-Water Pressure at which Secondary Compression Starts in any "
                "Material:"),
          Stores(ValueBox("Text7", 19, 36, 15),
                 &pd.IncompFoundation[data::kSecondaryCompressionPressure]),
          ContinueButton(2, 54),
          MainMenuButton(6, 54, 12),
          UndoButton(10, 54),
      }};
}

std::unique_ptr<forms::Window> MakeMapricom(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = MapricomDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  // Made from the same design as the window, so that every rule below can find its box by field
  // address.
  auto table = TableOf(*w, design);
  // The five checks in their order, not the order on the screen; the two
  // elevations have no rule and are only made to fit, after them.
  table->RequireThenFits(&pd.IncompFoundation[data::kFoundationVoidRatio], Positive,
                         Lines("The Void Ratio of the Incompressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  // Zero is refused as well as a negative number, and a value that passes must still fit the
  // field's type.
  table->RequireThenFits(&pd.IncompFoundation[data::kFoundationPermeability], Positive,
                         Lines("The Permeability of the Incompressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  table->RequireThenFits(&pd.IncompFoundation[data::kDrainagePathLength], Positive,
                         Lines("The Length of Drainage Path of the Incompressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  // Sixth on the screen but fourth to be checked: with a unit weight of 0 and a pressure of -1,
  // the unit weight is the one reported.
  table->RequireThenFits(&pd.IncompFoundation[data::kUnitWeightOfWater], Positive,
                         Lines("The Unit Weight of Water in the Incompressible Foundation",
                               "Layer must be a Number Greater than Zero."));
  // Unlike the other four checks this one lets 0 through, and 0 is also the value that leaves
  // SecondaryCompression alone in UpdateSecondaryCompression.
  table->RequireThenFits(&pd.IncompFoundation[data::kSecondaryCompressionPressure], NotNegative,
                         Lines("The Excess Pore Presure at which Secondary Compression",
                               "will Start in any Layer can't be Lower than Zero."));
  // The void ratio tells whether the screen has been filled in before: Continue accepts only a
  // positive one, so 0 means there is nothing to show and the boxes open empty instead of full of
  // zeros. The hook after it looks at SecondaryCompression when it runs, not when the window is
  // built.
  ScreenRules rules = TableScreen(
      *w, table, pd.KeyRestoreText,
      {Fill::kAlways, [&pd] { return pd.IncompFoundation[data::kFoundationVoidRatio] != 0; },
       [&pd, table](forms::Window&) {
         // Without secondary compression the pressure is kept, but not
         // edited.
         if (pd.SecondaryCompression == 0)
           table->ControlOf(&pd.IncompFoundation[data::kSecondaryCompressionPressure])
               .SetEnabled(false);
         return Next::Stay();
       }});
  // Both routes have to be set before the rules are moved into the button wiring, since rules must
  // not be used after that.
  rules.next = [] { return Next::Show("Fdrefill"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
