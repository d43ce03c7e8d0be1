#pragma once
// The material property table: the curve of void ratio, effective stress and
// permeability of the material at position CurrentItem, 30 points a page.
// `Properti` is page 1 (points 1 to 30, with the database button) and
// `Propert2` page 2 (points 31 to 60), shown only when page 1 is filled down
// to its last rows.

#include <memory>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// Page 1 or 2 as designed (elements 0 of the cell arrays only; Load adds the rest).
ScreenDesign PropertiDesign(data::ProblemData& pd, int page);
std::unique_ptr<forms::Window> MakeProperti(AppContext& ctx);
std::unique_ptr<forms::Window> MakePropert2(AppContext& ctx);

}  // namespace screens
