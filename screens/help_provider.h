#pragma once
// The help key of VARDELO: the entry of the help table for the control the
// user works in, shown over the screen.

#include <string>

#include "forms/application.h"
#include "screens/help_texts.h"

namespace screens {

// The entry for `control` of `window`; nullptr when the table has none.
const HelpEntry* HelpFor(const forms::Window& window, const forms::Control& control);

// The paragraph the help adds under a box whose value no screen checks and
// the save needs; "" for any other control.
std::string SaveNeedsNote(const forms::Window& window, const forms::Control& control);

// Makes the help key show, on every screen, the entry of the control the
// user works in (or the keys every screen knows when it has none).
void InstallHelp(forms::Application& app);

}  // namespace screens
