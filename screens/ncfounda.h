#pragma once
// `Ncfounda`: how many compressible foundation layers there are. Continue
// goes on to the first layer's `Maprocom`, or straight to the incompressible
// foundation `Mapricom` when there are none.

#include <memory>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

forms::WindowDesign NcfoundaDesign();

// The message for a layer count the table cannot take (below 0, above 100,
// or beyond the INTEGER range once rounded); "" for a good one.
std::string LayerCountCheck(double value);

std::unique_ptr<forms::Window> MakeNcfounda(AppContext& ctx);

}  // namespace screens
