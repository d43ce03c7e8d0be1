#pragma once
// The file dialog `Openfile`: a drive, a directory and a file name (or a
// pattern), then on Continue the whole file operation of its DialogMode:
// the reader or writer, the outcome message and the next screen.

#include <cstdint>
#include <memory>
#include <string>

#include "forms/window.h"
#include "screens/app_context.h"

namespace screens {

// What the dialog does, as the problem's DialogMode holds it (1 to 7).
enum class FileDialogMode : int16_t {
  kOpen = 1,                // read an input data file (or a restart data file)
  kSave = 2,                // write the input data file, back to the main menu
  kOpenRestart = 3,         // read a restart data file (or an input data file)
  kSaveRestart = 4,         // write the restart data file, back to the restart menu
  kSaveAndExit = 5,         // write the input data file, then end the program
  kSaveRestartAndExit = 6,  // write the restart data file, then end the program
  kConvert = 7,             // convert a MERVALO data file
};

// Sets the problem's DialogMode for the file dialog shown next.
inline void SetDialogMode(data::ProblemData& pd, FileDialogMode mode) {
  pd.DialogMode = static_cast<int16_t>(mode);
}

// The caption for DialogMode 1 to 7 ("OPEN", "SAVE", ...); "" for any other mode.
std::string OpenfileCaption(int dialogMode);

// The messages of the outcomes.
inline constexpr const char* kIncorrectFileName = "Incorrect File Name, please try again.\r";
// The third line names the first failing test, in the words of the data-file tool.
std::string IncompleteDataMessage(const std::string& firstFinding);
// A file that could not be written for a reason other than the completeness check.
std::string WriteFailedMessage(const std::string& reason);
// An input data file read whole whose data fail the completeness check: it is opened all the
// same, so that the user can complete it. `finding` (may be empty) is a third line saying what
// is missing.
std::string MissingDataMessage(const std::string& finding = {});
// A directory of the directory list that cannot be entered, and why.
std::string DirectoryUnreadableMessage(const std::string& reason);

forms::WindowDesign OpenfileDesign();
std::unique_ptr<forms::Window> MakeOpenfile(AppContext& ctx);

}  // namespace screens
