#include "screens/fdrefill_support.h"

#include <algorithm>

#include "screens/app_context.h"
#include "screens/conventions.h"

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

bool PositiveWhole(double value) { return value > 0 && IsWholeNumber(value); }
bool IsMonth(double value) { return value >= 1 && value <= 12 && IsWholeNumber(value); }

std::string MonthMessage() {
  return Lines("The Month at which Desication Starts must be an Integer",
               "between One (1) and Twelve (12)");
}
std::string MaterialNumberMessage() {
  return Lines("The Material Identification Number must be an", "Integer Greater than Zero.");
}
std::string MaterialNotDefinedMessage() {
  return Lines("This Material Identification Number is not", "Defined, Please try again.");
}

bool IsFillMaterialNumber(const data::ProblemData& pd, double value) {
  int first = std::max(1, static_cast<int>(pd.NumFoundationMaterials) + 1);
  int last = std::min(data::MaterialRowCount(pd), data::kMaxMaterials);
  for (int c = first; c <= last; ++c)
    if (static_cast<double>(pd.Material[c][1]) == value) return true;
  return false;
}

}  // namespace screens
