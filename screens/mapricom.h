#pragma once
// `Mapricom`: the incompressible foundation layer under the compressible
// foundation and the fill (void ratio, permeability, drainage path, two
// elevations), the unit weight of water, and the excess pore-water pressure
// at which secondary compression starts: IncompFoundation(1..7). Continue
// goes on to the first dredged fill layer `Fdrefill`.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign MapricomDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeMapricom(AppContext& ctx);

}  // namespace screens
