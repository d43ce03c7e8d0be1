#pragma once
// `Maproper`: identification number, specific gravity of solids and the two
// compression ratios of the material at position CurrentItem; shown once per
// material, each time followed by the material's property table.

#include <memory>
#include <string>

#include "data/problem_data.h"
#include "data/problem_edits.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

// "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1" or "PROPERTIES OF
// DREDGED FILL MATERIAL No.2": the material's ordinal within its kind.
std::string MaterialCaption(const data::ProblemData& pd);

ScreenDesign MaproperDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeMaproper(AppContext& ctx);

}  // namespace screens
