#pragma once
// One print time after another: `DredgeFillPT` enters print time P (row P + 1
// of FillSchedule: the time, a new fill thickness, the start of desiccation
// in it, the print option); `Dfptime2` follows only when a new layer is placed
// then, for its material, void ratio and sub-layers. After the last print
// time the input goes on to `Desication`, or back to `Remamenu` for restart
// data, where the print times are the new fill layers.

#include <memory>
#include <string>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// M: the number of print times, or of new fill layers in restart mode.
int PrintTimeCount(const data::ProblemData& pd);
// "<prefix>P OF M" with P = CurrentItem.
std::string PrintTimeCaption(const std::string& prefix, const data::ProblemData& pd);

ScreenDesign DredgeFillPTDesign(data::ProblemData& pd);
ScreenDesign Dfptime2Design(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeDredgeFillPT(AppContext& ctx);
std::unique_ptr<forms::Window> MakeDfptime2(AppContext& ctx);

}  // namespace screens
