#pragma once
// What the two main menus (Mainmenu, Remamenu) share around their items.

#include <functional>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// Load sets the menu's `caption`. Continue (Command1) runs `perform` for the
// selected item of Option1(0..items-1); when the menu stays, the focus goes
// back to the selected item, so that the keys go on moving through the items
// as before Continue. `exitButton` asks whether to quit.
void WireMenu(AppContext& ctx, forms::Window& window, int items, const std::string& exitButton,
              std::function<std::string()> caption, std::function<forms::Next()> perform);

// The menus' "Restart Interactive Data Program": the start screen, which
// discards the problem. With changes not yet saved it asks first, as Exit
// does; No keeps the menu.
forms::Next RestartProgram(AppContext& ctx);
// That question.
std::string RestartQuestion();

}  // namespace screens
