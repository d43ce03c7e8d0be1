#pragma once
// The restart screen `Nndmtype`: how many new dredged fill material types a
// continued run adds. Leads into the material screens for them, or straight
// on to the new layers when there are none.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// How many new dredged fill materials the table holds (rows 1..30 of Material).
inline constexpr int kMaxNewFillMaterials = 30;

ScreenDesign NndmtypeDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeNndmtype(AppContext& ctx);

}  // namespace screens
