#pragma once
// What the dredged fill layer screens share: the print option group of the
// first layer and of each print time, the page of a layer's material, void
// ratio and sub-layers, and their messages.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/problem_data.h"
#include "forms/control.h"
#include "forms/window.h"
#include "screens/box_table.h"
#include "screens/standard_buttons.h"

namespace screens {

// A row of FillSchedule.
using FillRow = std::array<float, data::kScheduleColumns + 1>;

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

// The rules of a page with the print options beside its table: the table's
// `rules`, with the selected option's code stored into column 5 of `row`
// after the boxes, and Undo selecting the stored code again.
ScreenRules WithPrintOption(ScreenRules rules, std::shared_ptr<const BoxTable> table,
                            forms::Window& window, FillRow& row);

// The table of a layer's material page (Fdrfill2, Dfptime2) on `row`: Text1
// the initial void ratio (column 6, no check), Text2 the material (column 7),
// Text3 the sub-layers (column 8). Checks: the material a whole number above
// 0, the sub-layers likewise (`subLayerMessage`), then the material one of the
// dredged fill materials, which Main Menu makes in every case; while
// `anyMaterial` returns true that last check passes.
std::shared_ptr<BoxTable> LayerMaterialTable(forms::Window& window, const data::ProblemData& pd,
                                             FillRow& row, std::string subLayerMessage,
                                             std::function<bool()> anyMaterial);

// A whole month 1 to 12.
bool IsMonth(double value);

// The message of the month boxes.
std::string MonthMessage();

// Some dredged fill material (rows NumFoundationMaterials + 1 ..
// NumFoundationMaterials + NumFillMaterials, as far as the table goes) has
// exactly this identification number.
bool IsFillMaterialNumber(const data::ProblemData& pd, double value);

}  // namespace screens
