#pragma once
// `Numbpt`: the total number of print times, kept as NumScheduleRows (one
// more, for the first dredged fill layer). Continue starts the print times
// at `DredgeFillPT` No. 1; Main Menu always returns to `Mainmenu`.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// The most print times the dredged fill table holds (its rows 2 to 100).
inline constexpr int kMaxPrintTimes = 99;

ScreenDesign NumbptDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeNumbpt(AppContext& ctx);

}  // namespace screens
