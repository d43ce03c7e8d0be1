#pragma once
// VARDELO's screens, registered with the forms application; the program shows
// "Vardelo" first.

#include <ctime>
#include <string>

#include "screens/app_context.h"

namespace screens {

void RegisterVardeloScreens(AppContext& ctx);

// Ctrl+C and Ctrl+\ ask the menus' exit question on any screen. A hang-up or
// termination with unsaved changes writes the problem to a rescue file first;
// `report` then says where it went (or why it could not be written), for the
// program to print once the terminal is back.
void AnswerSignals(AppContext& ctx, std::string& report);

// The rescue itself: nothing when the problem is unchanged since it was last
// opened or saved. Else the problem goes to the working folder, or where that
// cannot be written to $HOME, then $TMPDIR (or /tmp), with its counts fitted
// into the file's tables; the lines returned name each folder that failed and
// why, the file written, and each count changed.
std::string RescueUnsavedProblem(AppContext& ctx, std::time_t now);

}  // namespace screens
