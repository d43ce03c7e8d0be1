#include "screens/openfile.h"

#include <cctype>

#include "data/data_file.h"
#include "data/mervalo_file.h"
#include "data/restart_file.h"
#include "forms/control_kinds.h"
#include "screens/conventions.h"
#include "screens/dialog_lists.h"
#include "screens/mainmenu.h"
#include "screens/remamenu.h"
#include "screens/shell_or_quit.h"

namespace screens {
namespace {

// A finding too long for the message box breaks between words (a word longer than a line
// stays whole).
std::string FitFinding(std::string finding) {
  constexpr size_t kWidth = 74;
  size_t lineStart = 0;
  while (finding.size() - lineStart > kWidth) {
    const size_t at = finding.rfind(' ', lineStart + kWidth);
    if (at == std::string::npos || at <= lineStart) break;
    finding[at] = '\r';
    lineStart = at + 1;
  }
  return finding;
}

using forms::Control;
using forms::Next;

constexpr const char* kStartPattern = "*.KVI";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The dialog while it is shown: its controls, the values it shares with the
// rest of the program, and what one showing keeps. The window's handlers hold
// it; it lives as long as they do.
class Dialog {
 public:
  Dialog(AppContext& ctx, forms::Window& win)
      : ctx_(ctx),
        pd_(ctx.problem),
        dlg_(ctx.dialog),
        filename_(win("Filename")),
        currentDir_(win("CurrentDir")),
        file1_(win.Get<forms::FileListControl>("File1")),
        dir1_(win.Get<forms::DirListControl>("Dir1")),
        drive1_(win.Get<forms::DriveListControl>("Drive1")),
        win_(win) {
    file1_.SetEntryReader(DialogFiles());
    dir1_.SetEntryReader(DialogDirectories());
  }

  Next Load(forms::Window& self);
  Next DriveChanged();
  Next DirectoryChanged();
  Next FileClicked();
  Next NameChanged();
  Next Continue();
  Next Cancel();

  // Continue, one function per mode; `path` is the file the name leads to.
  Next Open(const std::string& path);
  Next Save(const std::string& path);
  Next OpenRestart(const std::string& path);
  Next SaveRestart(const std::string& path);
  Next SaveAndExit(const std::string& path);
  Next SaveRestartAndExit(const std::string& path);
  Next Convert(const std::string& path);

 private:
  void ShowDirectory();
  void ListFiles(const std::string& pattern);
  void MatchDrive();
  Next EnterHighlightedDirectory();
  Next UsePattern(const std::string& typed);
  std::string ChosenName() const;
  std::string PathOf(const std::string& name) const;

  Next OpenedInputData(const sys::Status& read);
  Next Opened(const std::string& menu);
  Next SaveThen(const std::string& path, bool restart, bool exit);
  bool Write(const std::string& path, bool restart);
  void ReportSaveFailure(const sys::Status& written, bool completenessChecked);
  Next TryAgain(const std::string& why = {});
  Next RevealMenu(const std::string& name);

  AppContext& ctx_;
  data::ProblemData& pd_;
  FileDialogState& dlg_;
  Control &filename_, &currentDir_;
  forms::FileListControl& file1_;
  forms::DirListControl& dir1_;
  forms::DriveListControl& drive1_;
  forms::Window& win_;
  std::vector<sys::Drive> drives_;
  bool settingDrive_ = false;  // the drive list is being set by the dialog, not the user
  // The name picked from the file list, byte for byte, and the text the name
  // box shows for it: a name that is not valid UTF-8 shows differently.
  std::string pickedName_, pickedText_;
  // The file name the menus showed before this Continue: a save that wrote
  // nothing gives it back, so that the title never names a file not written.
  std::string nameBefore_;
};

// What each mode is called and what its Continue does.
struct ModeEntry {
  FileDialogMode mode;
  const char* caption;
  Next (Dialog::*perform)(const std::string& path);
};

constexpr ModeEntry kModes[] = {
    {FileDialogMode::kOpen, "OPEN", &Dialog::Open},
    {FileDialogMode::kSave, "SAVE", &Dialog::Save},
    {FileDialogMode::kOpenRestart, "OPEN RESTART DATA", &Dialog::OpenRestart},
    {FileDialogMode::kSaveRestart, "SAVE RESTART DATA", &Dialog::SaveRestart},
    {FileDialogMode::kSaveAndExit, "SAVE AND EXIT", &Dialog::SaveAndExit},
    {FileDialogMode::kSaveRestartAndExit, "SAVE RESTART DATA AND EXIT ",
     &Dialog::SaveRestartAndExit},
    {FileDialogMode::kConvert, "CONVERT EXISTING MERVALO FILE", &Dialog::Convert},
};

// A save the completeness check refused, as opposed to one that failed to write.
bool IncompleteRefusal(const sys::Status& written, bool completenessChecked) {
  return written.Is(data::FileCode::kDataIncorrect) && completenessChecked;
}

const ModeEntry* FindMode(int dialogMode) {
  for (const ModeEntry& entry : kModes)
    if (static_cast<int>(entry.mode) == dialogMode) return &entry;
  return nullptr;
}

Next Dialog::Load(forms::Window& self) {
  self.SetCaption(OpenfileCaption(pd_.DialogMode));
  dlg_.FilePattern = kStartPattern;
  drives_ = ctx_.listDrives();
  if (drives_.empty()) drives_.push_back({"/", "/"});
  std::vector<forms::Drive> offered;
  for (const sys::Drive& d : drives_) offered.push_back({d.label, d.path});
  drive1_.SetDrives(offered);
  sys::Result<std::string> cwd = sys::CurrentDirectory();
  if (!cwd.ok() || !dir1_.SetPath(cwd.value)) dir1_.SetPath(drives_[0].path);
  ListFiles(kStartPattern);
  currentDir_.SetCaption(dir1_.Path());
  filename_.SetText(kStartPattern);
  MatchDrive();
  dlg_.DirListArmed = 0;
  return Next::Stay();
}

// The file list shows the directory list's directory, through `pattern`.
void Dialog::ListFiles(const std::string& pattern) {
  file1_.SetPattern(pattern);
  file1_.SetPath(dir1_.Path());
}

// What a new directory in the directory list brings about.
void Dialog::ShowDirectory() {
  file1_.SetPath(dir1_.Path());
  currentDir_.SetCaption(dir1_.Path());
  filename_.SetText(dlg_.FilePattern);
  dlg_.DirListArmed = 0;
}

// Points the drive list at the drive of the directory list's path, silently.
void Dialog::MatchDrive() {
  const sys::Drive d = sys::DriveOf(dir1_.Path(), drives_);
  for (size_t i = 0; i < drives_.size(); ++i) {
    if (drives_[i] == d) {
      settingDrive_ = true;
      drive1_.SetListIndex(static_cast<int>(i));
      settingDrive_ = false;
    }
  }
}

Next Dialog::DriveChanged() {
  if (settingDrive_) return Next::Stay();
  dlg_.DirListArmed = 0;
  const int i = drive1_.ListIndex();
  if (i < 0 || i >= static_cast<int>(drives_.size())) return Next::Stay();
  const sys::Drive& drive = drives_[i];
  sys::Result<std::string> cwd = sys::CurrentDirectory();
  std::string start = sys::DriveStartDirectory(drive, cwd.ok() ? cwd.value : "", drives_);
  // A drive that cannot be read (a medium gone) sets the list back, without a word.
  if (!sys::CheckDriveReadable(drive).ok() || !dir1_.SetPath(start)) {
    MatchDrive();
    return Next::Stay();
  }
  ShowDirectory();
  return Next::Stay();
}

Next Dialog::DirectoryChanged() {
  ShowDirectory();
  return Next::Stay();
}

Next Dialog::FileClicked() {
  dlg_.DirListArmed = 0;
  if (file1_.ListIndex() < 0) return Next::Stay();
  const std::string name = file1_.Text();
  filename_.SetText(name);
  pickedName_ = name;
  pickedText_ = filename_.Text();
  return Next::Stay();
}

Next Dialog::NameChanged() {
  dlg_.DirListArmed = 0;
  // An edited name is the user's own text, no longer the file picked.
  if (filename_.Text() != pickedText_) pickedName_.clear();
  return Next::Stay();
}

// The name the box stands for: the picked file's own bytes while the box
// still shows it, else the text as typed.
std::string Dialog::ChosenName() const {
  const std::string shown = filename_.Text();
  return !pickedName_.empty() && shown == pickedText_ ? pickedName_ : shown;
}

// A name typed with its folder from the root ("/home/eng/A.KVI") names that
// file; any other is taken in the directory list's directory.
std::string Dialog::PathOf(const std::string& name) const {
  if (!name.empty() && name.front() == '/') return name;
  return sys::JoinPath(dir1_.Path(), name);
}

Next Dialog::EnterHighlightedDirectory() {
  const std::string highlighted = dir1_.ListPath(dir1_.ListIndex());
  if (!highlighted.empty() && !dir1_.SetPath(highlighted)) {
    auto listed = sys::ListDirectories(highlighted);
    ShowError(ctx_.app, DirectoryUnreadableMessage(listed.ok() ? "cannot read " + highlighted
                                                               : listed.status.message()));
    dir1_.SetFocus();
    return Next::Stay();
  }
  ShowDirectory();  // also when the highlighted entry was the current directory
  return Next::Stay();
}

Next Dialog::UsePattern(const std::string& typed) {
  ListFiles(typed);
  dlg_.FilePattern = Upper(typed);
  filename_.SetText(dlg_.FilePattern);
  win_.TabTo(filename_);
  return Next::Stay();
}

Next Dialog::Continue() {
  if (dlg_.DirListArmed == 1) return EnterHighlightedDirectory();
  const std::string name = ChosenName();
  if (name.find('*') != std::string::npos) return UsePattern(name);
  const ModeEntry* mode = FindMode(pd_.DialogMode);
  if (mode == nullptr) return Next::Stay();
  nameBefore_ = pd_.DataFileName;
  pd_.DataFileName = name;
  return (this->*mode->perform)(PathOf(name));
}

Next Dialog::Cancel() {
  switch (static_cast<FileDialogMode>(pd_.DialogMode)) {
    case FileDialogMode::kSave:
    case FileDialogMode::kSaveAndExit:
      return RevealMenu("Mainmenu");
    case FileDialogMode::kSaveRestart:
    case FileDialogMode::kSaveRestartAndExit:
      return RevealMenu("Remamenu");
    default:  // the open and convert modes go back to the start
      return Next::Show("Vardelo");
  }
}

Next Dialog::Open(const std::string& path) {
  sys::Status read = data::ReadDataFile(pd_, path);
  MarkProblemKept(ctx_);  // what the file holds, or the remains of a failed read
  if (!read.Is(data::FileCode::kOtherKind)) return OpenedInputData(read);
  const sys::Status restartRead = data::ReadRestartFile(pd_, path);
  MarkProblemKept(ctx_);
  if (!restartRead.ok()) return TryAgain(restartRead.message());
  pd_.RestartMode = 1;
  return Opened("Remamenu");
}

Next Dialog::OpenRestart(const std::string& path) {
  sys::Status read = data::ReadRestartFile(pd_, path);
  MarkProblemKept(ctx_);
  if (read.ok()) return Opened("Remamenu");
  if (!read.Is(data::FileCode::kOtherKind)) return TryAgain(read.message());
  sys::Status asInput = data::ReadDataFile(pd_, path);
  MarkProblemKept(ctx_);
  if (asInput.ok() || asInput.Is(data::FileCode::kDataIncorrect)) pd_.RestartMode = 0;
  return OpenedInputData(asInput);
}

Next Dialog::Convert(const std::string& path) {
  const sys::Status converted = data::ConvertMervaloFile(pd_, path);
  MarkProblemKept(ctx_);  // the MERVALO file still holds it
  if (!converted.ok()) return TryAgain(converted.message());
  return Opened("Mainmenu");
}

Next Dialog::Save(const std::string& path) { return SaveThen(path, false, false); }
Next Dialog::SaveAndExit(const std::string& path) { return SaveThen(path, false, true); }
Next Dialog::SaveRestart(const std::string& path) { return SaveThen(path, true, false); }
Next Dialog::SaveRestartAndExit(const std::string& path) { return SaveThen(path, true, true); }

// The input (or restart) data file written; then the end of the program when
// `exit` asks for it and the file was saved, else its menu again.
Next Dialog::SaveThen(const std::string& path, bool restart, bool exit) {
  if (Write(path, restart) && exit) return Quit(ctx_);
  return RevealMenu(restart ? "Remamenu" : "Mainmenu");
}

// An input data file read whole but incomplete is opened with a word that
// data is missing, so that the screens can complete it; saving it still
// refuses what is incomplete.
Next Dialog::OpenedInputData(const sys::Status& read) {
  if (read.Is(data::FileCode::kDataIncorrect)) {
    ShowError(ctx_.app, MissingDataMessage(read.message()));
    return Opened("Mainmenu");
  }
  if (!read.ok()) return TryAgain(read.message());
  return Opened("Mainmenu");
}

// Every successful open ends here.
Next Dialog::Opened(const std::string& menu) { return Next::Show(menu); }

// Writes the input data file (the restart data file when `restart`); false,
// after saying why, when it was not saved.
bool Dialog::Write(const std::string& path, bool restart) {
  const sys::Status written =
      restart ? data::WriteRestartFile(pd_, path) : data::WriteDataFile(pd_, path);
  if (written.ok()) {
    MarkProblemKept(ctx_);
    return true;
  }
  ReportSaveFailure(written, !restart);
  // Refused as incomplete, the name stays as typed: the user goes through the
  // data and saves under it again. Not written, the problem still belongs to
  // the file it came from.
  if (!IncompleteRefusal(written, !restart)) pd_.DataFileName = nameBefore_;
  return false;
}

// Tells why a file was not saved: the data that failed the completeness
// check, or the file itself (or a count beyond its table).
void Dialog::ReportSaveFailure(const sys::Status& written, bool completenessChecked) {
  if (IncompleteRefusal(written, completenessChecked))
    ShowError(ctx_.app, IncompleteDataMessage(written.message()));
  else
    ShowError(ctx_.app, WriteFailedMessage(written.message()));
}

// The dialog stays for another try, the name box ready for it. A file read up to a
// malformed line has that line and why added, as the save refusal names its finding.
Next Dialog::TryAgain(const std::string& why) {
  if (why.rfind("line ", 0) == 0) {
    ShowError(ctx_.app, std::string(kIncorrectFileName) + FitFinding(why));
  } else {
    ShowError(ctx_.app, kIncorrectFileName);
  }
  win_.TabTo(filename_);
  return Next::Stay();
}

// The menu comes back with its selection, titled with the name just typed.
// The focus goes back to the chosen item, so the arrow keys move the selection again.
Next Dialog::RevealMenu(const std::string& name) {
  if (forms::Window* menu = ctx_.app.Find(name)) {
    const bool restart = name == "Remamenu";
    menu->SetCaption(restart ? RemamenuCaption(pd_) : MainmenuCaption(pd_));
    const int chosen = SelectedOption(*menu, "Option1", restart ? 7 : 14);
    if (chosen >= 0) menu->SetFocus((*menu)("Option1", chosen));
  }
  return Next::Reveal(name);
}

}  // namespace

std::string OpenfileCaption(int dialogMode) {
  const ModeEntry* mode = FindMode(dialogMode);
  return mode ? mode->caption : "";
}

std::string IncompleteDataMessage(const std::string& firstFinding) {
  return Lines("There is Data Incorrect or Missing in the Data File,",
               "please go through it again.", FitFinding(firstFinding));
}

std::string WriteFailedMessage(const std::string& reason) {
  return Lines("The File could not be Saved:", reason, "nothing has been Written.");
}

std::string MissingDataMessage(const std::string& finding) {
  return Lines("Some Data is Missing or Incorrect in this File,",
               "please go through it before Saving.", FitFinding(finding));
}

std::string DirectoryUnreadableMessage(const std::string& reason) {
  return Lines("This Directory cannot be Opened:", reason);
}

forms::WindowDesign OpenfileDesign() {
  return {"Openfile",
          "",
          4,
          13,
          18,
          57,
          {
              forms::Label("Label1", 2, 4, 1, 12, "File Name:"),
              forms::TextBox("Filename", 1, 14, 3, 24).Tab(0),
              forms::Label("CurrentDir", 4, 4, 1, 34, ""),
              forms::Label("Label2", 6, 4, 1, 12, "Files:"),
              forms::FileList("File1", 7, 4, 8, 17).Tab(1),
              forms::Label("Label3", 6, 23, 1, 12, "Directories:"),
              forms::DirList("Dir1", 7, 23, 7, 15).Tab(2),
              forms::DriveList("Drive1", 14, 23, 1, 15).Tab(3),
              forms::Button("Command1", 1, 40, 3, 12, "&Continue").Default().Tab(4),
              forms::Button("Command2", 4, 40, 3, 12, "Cance&L").Cancel().Tab(5),
          }};
}

std::unique_ptr<forms::Window> MakeOpenfile(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(OpenfileDesign());
  auto dialog = std::make_shared<Dialog>(ctx, *w);
  w->OnLoad([dialog](forms::Window& self) { return dialog->Load(self); });
  w->OnChange("Drive1", [dialog](Control&) { return dialog->DriveChanged(); });
  w->OnChange("Dir1", [dialog](Control&) { return dialog->DirectoryChanged(); });
  auto arm = [&dlg = ctx.dialog](Control&) {
    dlg.DirListArmed = 1;
    return Next::Stay();
  };
  w->OnClick("Dir1", arm);
  w->OnLostFocus("Dir1", arm);
  w->OnClick("File1", [dialog](Control&) { return dialog->FileClicked(); });
  w->OnChange("Filename", [dialog](Control&) { return dialog->NameChanged(); });
  AttachKeyFilter(*w, "Filename", ctx.problem.KeyRestoreText, KeyFilter::kFileName);
  w->OnClick("Command1", [dialog](Control&) { return dialog->Continue(); });
  w->OnClick("Command2", [dialog](Control&) { return dialog->Cancel(); });
  return w;
}

}  // namespace screens
