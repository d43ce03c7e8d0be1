#pragma once
// What the dredged fill layer screens share: the print option group of the
// first layer and of each print time, its messages, and the material test of
// a new fill layer.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/problem_data.h"
#include "forms/control.h"
#include "forms/window.h"

namespace screens {

// The captions of Option1(0..2); the option stores its index + 1 as the print option code.
inline constexpr std::array<std::string_view, 3> kPrintOptionCaptions = {
    "Print current void ratio, stress, and pore presure profile.",
    "Print only current void ratio profile.",
    "Do not print any current profile.",
};

// Option1(0..2) in `frame`, from `firstRow` of the frame down, column 1,
// `width` wide; Option1(0) selected. tabIndexes[i] is the tab index of Option1(i).
std::vector<forms::ControlDesign> PrintOptionButtons(const std::string& frame, int firstRow,
                                                     int width, std::array<int, 3> tabIndexes);
// Selects the option of a stored code 1, 2 or 3; any other code leaves the selection as it is.
void SelectPrintOption(forms::Window& window, float code);
// The code of the selected option (1 when, against the design, none is selected).
float SelectedPrintCode(forms::Window& window);

// A whole number greater than 0; a whole month 1 to 12.
bool PositiveWhole(double value);
bool IsMonth(double value);

// Messages the first layer and the print times share.
std::string MonthMessage();
std::string MaterialNumberMessage();
std::string MaterialNotDefinedMessage();

// Some dredged fill material (rows NumFoundationMaterials + 1 ..
// NumFoundationMaterials + NumFillMaterials, as far as the table goes) has
// exactly this identification number.
bool IsFillMaterialNumber(const data::ProblemData& pd, double value);

}  // namespace screens
