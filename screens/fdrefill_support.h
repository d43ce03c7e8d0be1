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
#include "screens/screen_design.h"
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
// `width` wide; Option1(0) selected. tabIndexes[i] is the tab index of
// Option1(i). The group stores its index + 1 into the print option of `row`;
// a stored code other than 1, 2 or 3 leaves the selection as it is.
std::vector<DesignEntry> PrintOptionButtons(const std::string& frame, int firstRow, int width,
                                            std::array<int, 3> tabIndexes, FillRow& row);

// The checks of a layer's material page: the material a whole number above
// 0, the sub-layers likewise (`subLayerMessage`), then the material one of
// the dredged fill materials, which Main Menu makes in every case; while
// `anyMaterial` returns true that last check passes. The void ratio has none;
// each box is then made to fit, the void ratio first.
void LayerMaterialChecks(BoxTable& table, const data::ProblemData& pd, FillRow& row,
                         std::string subLayerMessage, std::function<bool()> anyMaterial);

// A whole month 1 to 12.
bool IsMonth(double value);

// The message of the month boxes.
std::string MonthMessage();

// Some dredged fill material (rows NumFoundationMaterials + 1 ..
// NumFoundationMaterials + NumFillMaterials, as far as the table goes) has
// exactly this identification number.
bool IsFillMaterialNumber(const data::ProblemData& pd, double value);

}  // namespace screens
