#pragma once
// The file dialog `Openfile`: a drive, a directory and a file name (or a
// pattern), then on Continue the whole file operation of its DialogMode:
// the reader or writer, the outcome message and the next screen.

#include <memory>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// The caption for DialogMode 1 to 7 ("OPEN", "SAVE", ...); "" for any other mode.
std::string OpenfileCaption(int dialogMode);

// The messages of the outcomes.
inline constexpr const char* kIncorrectFileName = "Incorrect File Name, please try again.\r";
// The third line names the first failing test, in the words of the data-file tool.
std::string IncompleteDataMessage(const std::string& firstFinding);
// A file that could not be written for a reason other than the completeness check.
std::string WriteFailedMessage(const std::string& reason);

forms::WindowDesign OpenfileDesign();
std::unique_ptr<forms::Window> MakeOpenfile(AppContext& ctx);

}  // namespace screens
