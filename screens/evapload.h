#pragma once
// The climate database screen: lists the site records of EVAPRECI.DAT and
// copies the twelve months of evaporation and rainfall of the chosen one into
// the Climate table, then goes back to Anpreeva.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

forms::WindowDesign EvaploadDesign();
std::unique_ptr<forms::Window> MakeEvapload(AppContext& ctx);

}  // namespace screens
