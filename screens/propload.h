#pragma once
// The material property database screen `Propload`: the soils of
// Maproper.dat; Continue copies the chosen soil's curve into the material
// being edited (CurrentItem), "Cance&L" leaves it alone. Both go back to the
// first property-table page `Properti`.

#include <memory>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/material_database.h"

namespace screens {

forms::WindowDesign ProploadDesign();

// Replaces the whole curve of material c (all 60 points) by the record's
// points, the points after them cleared. The point count Material(c,5) is
// left for the table to recount. False, and nothing changed, when c is not a
// material position or the record has more points than a curve holds.
bool CopySoilCurve(const SoilRecord& record, int c, data::ProblemData& pd);

std::unique_ptr<forms::Window> MakePropload(AppContext& ctx);

}  // namespace screens
