#pragma once
// ShellOrQuit: the credits through the command interpreter, then either the
// user's interactive shell (and back to the menu) or the end of the program.

#include <string>
#include <vector>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

enum class ShellMode { kShell, kQuit };

// The command lines, in order, as code page 437 bytes.
std::vector<std::string> ShellOrQuitLines(ShellMode mode);

// Runs the command lines, waiting for each, with the terminal handed over the
// whole time. Shell: then the interactive interpreter until the user leaves
// it; the caller's screen is shown again as it was, with NoShellMessage when
// no interpreter could be started. Quit: the terminal stays
// with the credits on it; the caller ends the program (Next::Quit).
void ShellOrQuit(AppContext& ctx, ShellMode mode);

// Why the Shell item came straight back: no command interpreter started.
std::string NoShellMessage(const std::string& reason);

// The menus' Exit: "Are you sure you want to quit?." Yes ends the program
// through ShellOrQuit in quit mode; No stays.
forms::Next AskToQuit(AppContext& ctx);

// ShellOrQuit in quit mode, then the end of the event loop.
forms::Next Quit(AppContext& ctx);

}  // namespace screens
