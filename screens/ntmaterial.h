#pragma once
// `NTMaterial`: how many compressible foundation and dredged fill materials
// the problem has. Lowering a count asks which materials go; raising the
// compressible foundation count opens empty positions before the dredged
// fill materials. Its Continue starts the material sequence at `Maproper`.

#include <memory>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// Material s takes the place of the erased one: every material from s to
// last - 1 takes the values of the one after it (its identification number,
// specific gravity, ratios, point count and whole curve) and position `last`
// becomes empty. Positions outside 1..30 are left alone.
void EraseMaterial(data::ProblemData& pd, int s, int last);

// Opens `count` empty positions directly after the `foundation` compressible
// foundation materials, moving the `fill` dredged fill materials that follow
// them up. Nothing moves beyond position 30.
void InsertFoundationMaterials(data::ProblemData& pd, int foundation, int fill, int count);

forms::WindowDesign NTMaterialDesign();
std::unique_ptr<forms::Window> MakeNTMaterial(AppContext& ctx);

}  // namespace screens
