#pragma once
// The monthly climate of the placement area: Class A pan evaporation
// potential and rainfall expected, January to December (the Climate table).

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign AnpreevaDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeAnpreeva(AppContext& ctx);

}  // namespace screens
