#include "screens/fdrefill_support.h"

#include <algorithm>

#include "screens/app_context.h"
#include "screens/messages.h"

namespace screens {

std::vector<forms::ControlDesign> PrintOptionButtons(const std::string& frame, int firstRow,
                                                     int width, std::array<int, 3> tabIndexes) {
  std::vector<forms::ControlDesign> options;
  for (int i = 0; i < 3; ++i) {
    forms::ControlDesign o =
        forms::Option("Option1", i, firstRow + i, 1, 1, width, std::string(kPrintOptionCaptions[i]))
            .In(frame)
            .Tab(tabIndexes[i]);
    if (i == 0) o.Selected();
    options.push_back(o);
  }
  return options;
}

void SelectPrintOption(forms::Window& window, float code) {
  if (code == 1 || code == 2 || code == 3)
    window("Option1", static_cast<int>(code) - 1).SetValue(true);
}

float SelectedPrintCode(forms::Window& window) {
  int selected = SelectedOption(window, "Option1", 3);
  return static_cast<float>(selected < 0 ? 1 : selected + 1);
}

ScreenRules WithPrintOption(ScreenRules rules, std::shared_ptr<const BoxTable> table,
                            forms::Window& window, FillRow& row) {
  forms::Window* w = &window;
  FillRow* r = &row;
  rules.store = [table, w, r] {
    if (!table->Store()) return false;
    (*r)[5] = SelectedPrintCode(*w);
    return true;
  };
  rules.undo = [table, w, r] {
    table->Undo();
    SelectPrintOption(*w, (*r)[5]);
  };
  return rules;
}

std::shared_ptr<BoxTable> LayerMaterialTable(forms::Window& window, const data::ProblemData& pd,
                                             FillRow& row, std::string subLayerMessage,
                                             std::function<bool()> anyMaterial) {
  auto table = std::make_shared<BoxTable>(
      window, std::vector<Box>{{"Text1", &row[6]}, {"Text2", &row[7]}, {"Text3", &row[8]}});
  table->Require(
      "Text2", PositiveWhole,
      Lines("The Material Identification Number must be an", "Integer Greater than Zero."));
  table->Require("Text3", PositiveWhole, std::move(subLayerMessage));
  table->Require(
      "Text2",
      [&pd, anyMaterial = std::move(anyMaterial)](double id) {
        return anyMaterial() || IsFillMaterialNumber(pd, id);
      },
      Lines("This Material Identification Number is not", "Defined, Please try again."),
      OnMenu::kReplaces);
  return table;
}

bool IsMonth(double value) { return value >= 1 && value <= 12 && IsWholeNumber(value); }

std::string MonthMessage() {
  return Lines("The Month at which Desication Starts must be an Integer",
               "between One (1) and Twelve (12)");
}

bool IsFillMaterialNumber(const data::ProblemData& pd, double value) {
  int first = std::max(1, static_cast<int>(pd.NumFoundationMaterials) + 1);
  int last = std::min(data::MaterialRowCount(pd), data::kMaxMaterials);
  for (int c = first; c <= last; ++c)
    if (static_cast<double>(pd.Material[c][1]) == value) return true;
  return false;
}

}  // namespace screens
