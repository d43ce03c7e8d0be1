/*
 * Holds the parts that the dredged fill screens share: the print option buttons and the checks of
 * a layer's material, sub-layers and month. LayerMaterialChecks adds its conditions to the
 * caller's table and uses IsFillMaterialNumber to look a number up in the material table when the
 * check runs.
 */
#include "screens/fdrefill_support.h"

#include <algorithm>

#include "screens/app_context.h"
#include "screens/messages.h"

namespace screens {

std::vector<DesignEntry> PrintOptionButtons(const std::string& frame, int firstRow, int width,
                                            std::array<int, 3> tabIndexes, FillRow& row) {
  std::vector<DesignEntry> options;
  for (int i = 0; i < 3; ++i) {
    forms::ControlDesign o =
        forms::Option("Option1", i, firstRow + i, 1, 1, width, std::string(kPrintOptionCaptions[i]))
            .In(frame)
            .Tab(tabIndexes[i]);
    // Only the first button carries the Choice for the group: index 0, 1 or 2 is stored as 1, 2 or
    // 3.
    if (i == 0)
      options.push_back(Stores(o.Selected(), Choice{&row[data::kPrintOption], {1, 2, 3}}));
    else
      options.emplace_back(o);
  }
  return options;
}

void LayerMaterialChecks(BoxTable& table, const data::ProblemData& pd, FillRow& row,
                         std::string subLayerMessage, std::function<bool()> anyMaterial) {
  float* material = &row[data::kFillMaterial];
  table.Require(
      material, PositiveWhole,
      Lines("The Material Identification Number must be an", "Integer Greater than Zero."));
  table.Require(&row[data::kFillSubLayers], PositiveWhole, std::move(subLayerMessage));
  // anyMaterial is asked first and must not be an empty function, since calling one throws.
  table.Require(
      material,
      [&pd, anyMaterial = std::move(anyMaterial)](double id) {
        return anyMaterial() || IsFillMaterialNumber(pd, id);
      },
      Lines("This Material Identification Number is not", "Defined, Please try again."),
      OnMenu::kReplaces);
  for (int column : {data::kFillVoidRatio, data::kFillMaterial, data::kFillSubLayers})
    table.Fits(&row[column]);
}

bool IsMonth(double value) { return value >= 1 && value <= 12 && IsWholeNumber(value); }

std::string MonthMessage() {
  return Lines("The Month at which Desication Starts must be an Integer",
               "between One (1) and Twelve (12)");
}

bool IsFillMaterialNumber(const data::ProblemData& pd, double value) {
  // Fill materials follow the foundation ones: with 2 foundation materials the search starts at
  // row 3. The bounds keep the rows within 1 and kMaxMaterials, and if last is below first the
  // result is false.
  int first = std::max(1, static_cast<int>(pd.NumFoundationMaterials) + 1);
  int last = std::min(data::MaterialRowCount(pd), data::kMaxMaterials);
  for (int c = first; c <= last; ++c)
    if (static_cast<double>(pd.Material[c][data::kMaterialId]) == value) return true;
  return false;
}

}  // namespace screens
