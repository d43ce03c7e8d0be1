#pragma once
// The first dredged fill layer, row 1 of FillSchedule, on two pages:
// `Fdrefill` (thickness, start of desiccation, print option) and `Fdrfill2`
// (material, initial void ratio, sub-layers). Page 1 leads to page 2, page 2
// to the print times (`Numbpt`); Main Menu always returns to `Mainmenu`.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign FdrefillDesign(data::ProblemData& pd);
ScreenDesign Fdrfill2Design(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeFdrefill(AppContext& ctx);
std::unique_ptr<forms::Window> MakeFdrfill2(AppContext& ctx);

}  // namespace screens
