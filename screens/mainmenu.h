#pragma once
// The main menu `Mainmenu`: every group of the input data file, saving, the
// start screen again, the shell, and the end.

#include <memory>
#include <string>

#include "data/problem_data.h"
#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// "MAIN VARDELO MENU: " and the data file's name as typed, or UNTITLED.KVI.
std::string MainmenuCaption(const data::ProblemData& pd);

// Items 2, 3 and 4, just before their screen: a problem with an
// incompressible-foundation value in IncompFoundation(7) has secondary compression.
void UpdateSecondaryCompression(data::ProblemData& pd);
// Item 3: the message of the first failing test ("" when the foundation
// materials are defined) and its title ("Error!!" or "ERROR!!").
std::string FoundationMaterialTest(const data::ProblemData& pd, std::string* title);
// Items 5 and 6: the message of the first failing test of the fill materials, "" when none.
std::string FillMaterialTest(const data::ProblemData& pd);

forms::WindowDesign MainmenuDesign();
std::unique_ptr<forms::Window> MakeMainmenu(AppContext& ctx);

}  // namespace screens
