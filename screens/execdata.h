#pragma once
// `Execdata`: how far KAVRO runs and what it prints (the execution option).

#include <memory>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

forms::WindowDesign ExecdataDesign();
std::unique_ptr<forms::Window> MakeExecdata(AppContext& ctx);

}  // namespace screens
