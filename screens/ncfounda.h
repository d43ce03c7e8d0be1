#pragma once
// `Ncfounda`: how many compressible foundation layers there are. Continue
// goes on to the first layer's `Maprocom`, or straight to the incompressible
// foundation `Mapricom` when there are none.

#include <memory>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign NcfoundaDesign(data::ProblemData& pd);

std::unique_ptr<forms::Window> MakeNcfounda(AppContext& ctx);

}  // namespace screens
