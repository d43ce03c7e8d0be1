#pragma once
// `Execdata`: how far KAVRO runs and what it prints (the execution option).

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/screen_design.h"

namespace screens {

ScreenDesign ExecdataDesign(data::ProblemData& pd);
std::unique_ptr<forms::Window> MakeExecdata(AppContext& ctx);

}  // namespace screens
