#pragma once
// The start screen `Vardelo`: what to work on (a new or an existing data
// file, a new or an existing restart data file, a MERVALO file to convert).
// Showing it discards the problem in memory.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

forms::WindowDesign VardeloDesign();
std::unique_ptr<forms::Window> MakeVardelo(AppContext& ctx);

}  // namespace screens
