#pragma once
// The desiccation parameters of the dredged fill (Desication: desiccation
// limit, shrinkage limit, depth of second-stage drying) and of the dredged
// fill and placement area (FDesication: evaporation efficiency, saturation at
// the desiccation limit, time periods per month, surface drainage).

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign DesicationDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeDesication(AppContext& ctx);

ScreenDesign FDesicationDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeFDesication(AppContext& ctx);

}  // namespace screens
