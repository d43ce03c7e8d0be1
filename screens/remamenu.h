#pragma once
// The restart menu `Remamenu`: the new dredged fill of a continued run,
// saving the restart data file, the start screen again, the shell, the end.

#include <memory>
#include <string>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// "MAIN VARDELO RESTART MENU: " and the file's name as typed, or UNTITLED.KVI.
std::string RemamenuCaption(const data::ProblemData& pd);

forms::WindowDesign RemamenuDesign();
std::unique_ptr<forms::Window> MakeRemamenu(AppContext& ctx);

}  // namespace screens
