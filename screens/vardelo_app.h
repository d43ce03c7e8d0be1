#pragma once
// VARDELO's screens, registered with the forms application; the program shows
// "Vardelo" first.

#include "screens/app_context.h"

namespace screens {

void RegisterVardeloScreens(AppContext& ctx);

}  // namespace screens
