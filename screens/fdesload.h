#pragma once
// The desiccation database screen: lists the site records of FDESICAT.DAT and
// copies the desiccation limit, shrinkage limit and maximum drying depth of
// the chosen one into the problem, then goes back to Desication.

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

forms::WindowDesign FdesloadDesign();
std::unique_ptr<forms::Window> MakeFdesload(AppContext& ctx);

}  // namespace screens
