#pragma once
// The restart screen `Nndflaye`: how many new dredged fill layers a continued
// run adds, which is also the number of print times entered for it. Leads
// into the print-time screens.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// The new layers take FillSchedule rows 2..NumNewFillLayers+1 of 100.
inline constexpr int kMaxNewFillLayers = 99;

ScreenDesign NndflayeDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeNndflaye(AppContext& ctx);

}  // namespace screens
