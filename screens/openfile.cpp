#include "screens/openfile.h"

#include <cctype>

#include "data/data_file.h"
#include "data/mervalo_file.h"
#include "data/restart_file.h"
#include "screens/conventions.h"
#include "screens/mainmenu.h"
#include "screens/remamenu.h"
#include "screens/shell_or_quit.h"

namespace screens {
namespace {

using forms::Control;
using forms::Next;

constexpr const char* kStartPattern = "*.KVI";

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// What one showing of the dialog keeps beside the shared dialog values.
struct Showing {
  std::vector<sys::Drive> drives;
  bool settingDrive = false;  // the drive list is being set by the dialog, not the user
};

}  // namespace

std::string OpenfileCaption(int dialogMode) {
  switch (dialogMode) {
    case 1:
      return "OPEN";
    case 2:
      return "SAVE";
    case 3:
      return "OPEN RESTART DATA";
    case 4:
      return "SAVE RESTART DATA";
    case 5:
      return "SAVE AND EXIT";
    case 6:
      return "SAVE RESTART DATA AND EXIT ";
    case 7:
      return "CONVERT EXISTING MERVALO FILE";
    default:
      return "";
  }
}

std::string IncompleteDataMessage() {
  return Lines("There is Data Incorrect or Missing in the Data File,",
               "please go through it again.");
}

std::string WriteFailedMessage(const std::string& reason) {
  return Lines("The File could not be Saved:", reason, "nothing has been Written.");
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
  forms::Window& win = *w;
  data::ProblemData& pd = ctx.problem;
  FileDialogState& dlg = ctx.dialog;
  auto showing = std::make_shared<Showing>();

  Control& filename = win("Filename");
  Control& currentDir = win("CurrentDir");
  Control& file1 = win("File1");
  Control& dir1 = win("Dir1");
  Control& drive1 = win("Drive1");

  // What a new directory in the directory list brings about.
  auto showDirectory = [&, showing] {
    file1.SetPath(dir1.Path());
    currentDir.SetCaption(dir1.Path());
    filename.SetText(dlg.FilePattern);
    dlg.DirListArmed = 0;
  };
  // Points the drive list at the drive of the directory list's path, silently.
  auto matchDrive = [&, showing] {
    sys::Drive d = sys::DriveOf(dir1.Path(), showing->drives);
    for (size_t i = 0; i < showing->drives.size(); ++i) {
      if (showing->drives[i] == d) {
        showing->settingDrive = true;
        drive1.SetListIndex(static_cast<int>(i));
        showing->settingDrive = false;
      }
    }
  };

  w->OnLoad([&, showing, matchDrive](forms::Window& self) {
    self.SetCaption(OpenfileCaption(pd.DialogMode));
    dlg.FilePattern = kStartPattern;
    showing->drives = ctx.listDrives();
    if (showing->drives.empty()) showing->drives.push_back({"/", "/"});
    std::vector<forms::Drive> offered;
    for (const sys::Drive& d : showing->drives) offered.push_back({d.label, d.path});
    drive1.SetDrives(offered);
    sys::Result<std::string> cwd = sys::CurrentDirectory();
    if (!cwd.ok() || !dir1.SetPath(cwd.value)) dir1.SetPath(showing->drives[0].path);
    file1.SetPattern(kStartPattern);
    file1.SetPath(dir1.Path());
    currentDir.SetCaption(dir1.Path());
    filename.SetText(kStartPattern);
    matchDrive();
    dlg.DirListArmed = 0;
    return Next::Stay();
  });

  w->OnChange("Drive1", [&, showing, showDirectory, matchDrive](Control&) {
    if (showing->settingDrive) return Next::Stay();
    dlg.DirListArmed = 0;
    int i = drive1.ListIndex();
    if (i < 0 || i >= static_cast<int>(showing->drives.size())) return Next::Stay();
    const sys::Drive& drive = showing->drives[i];
    sys::Result<std::string> cwd = sys::CurrentDirectory();
    std::string start = sys::DriveStartDirectory(drive, cwd.ok() ? cwd.value : "", showing->drives);
    // A drive that cannot be read (a medium gone) sets the list back, without a word.
    if (!sys::CheckDriveReadable(drive).ok() || !dir1.SetPath(start)) {
      matchDrive();
      return Next::Stay();
    }
    showDirectory();
    return Next::Stay();
  });

  w->OnChange("Dir1", [showDirectory](Control&) {
    showDirectory();
    return Next::Stay();
  });
  auto arm = [&dlg](Control&) {
    dlg.DirListArmed = 1;
    return Next::Stay();
  };
  w->OnClick("Dir1", arm);
  w->OnLostFocus("Dir1", arm);

  w->OnClick("File1", [&](Control&) {
    dlg.DirListArmed = 0;
    if (file1.ListIndex() >= 0) filename.SetText(file1.Text());
    return Next::Stay();
  });
  w->OnChange("Filename", [&dlg](Control&) {
    dlg.DirListArmed = 0;
    return Next::Stay();
  });
  AttachKeyFilter(win, "Filename", pd.KeyRestoreText, KeyFilter::kFileName);

  // The menu comes back with its selection, titled with the name just typed.
  // The focus goes back to the chosen item, so the arrow keys move the selection again.
  auto revealMenu = [&ctx, &pd](const std::string& name) {
    if (forms::Window* menu = ctx.app.Find(name)) {
      const bool restart = name == "Remamenu";
      menu->SetCaption(restart ? RemamenuCaption(pd) : MainmenuCaption(pd));
      const int chosen = SelectedOption(*menu, "Option1", restart ? 7 : 14);
      if (chosen >= 0) menu->SetFocus((*menu)("Option1", chosen));
    }
    return Next::Reveal(name);
  };
  // The dialog stays for another try, the name box ready for it.
  auto tryAgain = [&ctx, &filename] {
    ShowError(ctx.app, kIncorrectFileName);
    filename.SetFocus();
    return Next::Stay();
  };
  // Tells why a data file was not saved: its data, or the file itself.
  auto reportDataFileFailure = [&ctx](const data::FileResult& r) {
    if (r.dataIncorrect)
      ShowError(ctx.app, IncompleteDataMessage());
    else
      ShowError(ctx.app, WriteFailedMessage(r.reason));
  };

  w->OnClick("Command1",
             [&, showDirectory, revealMenu, tryAgain, reportDataFileFailure](Control&) -> Next {
               if (dlg.DirListArmed == 1) {
                 std::string highlighted = dir1.ListPath(dir1.ListIndex());
                 if (!highlighted.empty()) dir1.SetPath(highlighted);
                 showDirectory();  // also when the highlighted entry was the current directory
                 return Next::Stay();
               }
               const std::string typed = filename.Text();
               if (typed.find('*') != std::string::npos) {
                 file1.SetPattern(typed);
                 dlg.FilePattern = Upper(typed);
                 filename.SetText(dlg.FilePattern);
                 filename.SetFocus();
                 return Next::Stay();
               }
               const std::string path = sys::JoinPath(dir1.Path(), typed);
               pd.DataFileName = typed;

               switch (pd.DialogMode) {
                 case 1: {  // open
                   data::FileResult r = data::ReadDataFile(pd, path);
                   MarkProblemKept(ctx);  // what a file holds, or the remains of a failed read
                   if (r.code == data::ResultCode::kSuccess) return Next::Show("Mainmenu");
                   if (r.code == data::ResultCode::kOtherKind) {
                     if (!data::ReadRestartFile(pd, path).ok()) return tryAgain();
                     MarkProblemKept(ctx);
                     pd.RestartMode = 1;
                     return Next::Show("Remamenu");
                   }
                   return tryAgain();
                 }
                 case 2:    // save
                 case 5: {  // save and exit
                   data::FileResult r = data::WriteDataFile(pd, path);
                   if (!r.ok()) {
                     reportDataFileFailure(r);
                     return revealMenu("Mainmenu");
                   }
                   MarkProblemKept(ctx);
                   if (pd.DialogMode == 5) return Quit(ctx);
                   return revealMenu("Mainmenu");
                 }
                 case 3: {  // open restart data
                   data::FileResult r = data::ReadRestartFile(pd, path);
                   MarkProblemKept(ctx);
                   if (r.code == data::ResultCode::kSuccess) return Next::Show("Remamenu");
                   if (r.code == data::ResultCode::kOtherKind) {
                     if (!data::ReadDataFile(pd, path).ok()) return tryAgain();
                     MarkProblemKept(ctx);
                     pd.RestartMode = 0;
                     return Next::Show("Mainmenu");
                   }
                   return tryAgain();
                 }
                 case 4:    // save restart data
                 case 6: {  // save restart data and exit
                   data::FileResult r = data::WriteRestartFile(pd, path);
                   if (!r.ok()) {
                     ShowError(ctx.app, WriteFailedMessage(r.reason));
                     return revealMenu("Remamenu");
                   }
                   MarkProblemKept(ctx);
                   if (pd.DialogMode == 6) return Quit(ctx);
                   return revealMenu("Remamenu");
                 }
                 case 7: {  // convert
                   const bool converted = data::ConvertMervaloFile(pd, path).ok();
                   MarkProblemKept(ctx);  // the MERVALO file still holds it
                   if (!converted) return tryAgain();
                   return Next::Show("Mainmenu");
                 }
                 default:
                   return Next::Stay();
               }
             });

  w->OnClick("Command2", [&pd, revealMenu](Control&) {
    switch (pd.DialogMode) {
      case 2:
      case 5:
        return revealMenu("Mainmenu");
      case 4:
      case 6:
        return revealMenu("Remamenu");
      default:  // the open and convert modes go back to the start
        return Next::Show("Vardelo");
    }
  });
  return w;
}

}  // namespace screens
