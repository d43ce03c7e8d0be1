#pragma once
// `NTMaterial`: how many compressible foundation and dredged fill materials
// the problem has. Lowering a count asks which materials go; raising the
// compressible foundation count opens empty positions before the dredged
// fill materials. Its Continue starts the material sequence at `Maproper`.

#include <memory>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign NTMaterialDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeNTMaterial(AppContext& ctx);

}  // namespace screens
