/*
 * Connects the screens to the forms application by name and saves unsaved work when a signal ends
 * the program. Registration pairs each window name with the function that builds that window. On a
 * termination, the handler lets the active window hand over what it holds, asks whether the
 * problem has changed, and then tries one folder after another until a file is written. The text
 * gathered on the way ends up in a string owned by the caller.
 */
#include "screens/vardelo_app.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "data/rescue_file.h"

#include "screens/anpreeva.h"
#include "screens/desication.h"
#include "screens/dredgefillpt.h"
#include "screens/evapload.h"
#include "screens/execdata.h"
#include "screens/fdesload.h"
#include "screens/fdrefill.h"
#include "screens/help_provider.h"
#include "screens/mainmenu.h"
#include "screens/mapricom.h"
#include "screens/maprocom.h"
#include "screens/maproper.h"
#include "screens/ncfounda.h"
#include "screens/nndflaye.h"
#include "screens/nndmtype.h"
#include "screens/ntmaterial.h"
#include "screens/numbpt.h"
#include "screens/openfile.h"
#include "screens/probinfo.h"
#include "screens/properti.h"
#include "screens/propload.h"
#include "screens/remamenu.h"
#include "screens/shell_or_quit.h"
#include "screens/vardelo.h"

namespace screens {

// A name here must match the one a screen passes to Next::Show, as the start screen does with
// "Openfile".
void RegisterVardeloScreens(AppContext& ctx) {
  InstallHelp(ctx.app);
  RegisterScreen(ctx, "Vardelo", MakeVardelo);
  RegisterScreen(ctx, "Mainmenu", MakeMainmenu);
  RegisterScreen(ctx, "Remamenu", MakeRemamenu);
  RegisterScreen(ctx, "Openfile", MakeOpenfile);
  RegisterScreen(ctx, "Probinfo", MakeProbinfo);
  RegisterScreen(ctx, "Execdata", MakeExecdata);
  RegisterScreen(ctx, "NTMaterial", MakeNTMaterial);
  RegisterScreen(ctx, "Maproper", MakeMaproper);
  RegisterScreen(ctx, "Properti", MakeProperti);
  RegisterScreen(ctx, "Propert2", MakePropert2);
  RegisterScreen(ctx, "Propload", MakePropload);
  RegisterScreen(ctx, "Ncfounda", MakeNcfounda);
  RegisterScreen(ctx, "Maprocom", MakeMaprocom);
  RegisterScreen(ctx, "Mapricom", MakeMapricom);
  RegisterScreen(ctx, "Nndmtype", MakeNndmtype);
  RegisterScreen(ctx, "Nndflaye", MakeNndflaye);
  RegisterScreen(ctx, "Fdrefill", MakeFdrefill);
  RegisterScreen(ctx, "Fdrfill2", MakeFdrfill2);
  RegisterScreen(ctx, "Numbpt", MakeNumbpt);
  RegisterScreen(ctx, "DredgeFillPT", MakeDredgeFillPT);
  RegisterScreen(ctx, "Dfptime2", MakeDfptime2);
  RegisterScreen(ctx, "Desication", MakeDesication);
  RegisterScreen(ctx, "FDesication", MakeFDesication);
  RegisterScreen(ctx, "Fdesload", MakeFdesload);
  RegisterScreen(ctx, "Anpreeva", MakeAnpreeva);
  RegisterScreen(ctx, "Evapload", MakeEvapload);
}

namespace {

// Where a rescue file may go, in the order tried: the working folder, the home folder, the
// temporary folder.
std::vector<std::string> RescueFolders() {
  std::vector<std::string> folders;
  auto add = [&folders](const std::string& folder) {
    // Empty names and repeats are dropped, so no folder is tried or reported twice: with HOME set
    // to /tmp and TMPDIR unset, /tmp is listed once. The comparison is by text, so "/tmp" and
    // "/tmp/" count as two.
    if (folder.empty()) return;
    for (const std::string& f : folders)
      if (f == folder) return;
    folders.push_back(folder);
  };
  const sys::Result<std::string> cwd = sys::CurrentDirectory();
  // A working folder that was removed has no path to ask for; "." keeps it first in the list and
  // names it in the report.
  add(cwd.ok() ? cwd.value : ".");
  if (const char* home = std::getenv("HOME")) add(home);
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is set but empty counts as unset.
  add(tmp && *tmp ? tmp : "/tmp");
  return folders;
}

}  // namespace

std::string RescueUnsavedProblem(AppContext& ctx, std::time_t now) {
  // What the screen shown holds and has not stored yet belongs to the problem too.
  if (forms::Window* shown = ctx.app.Active()) shown->Abandon();
  // This test must follow Abandon, which can itself change the problem: a title typed but not yet
  // stored would otherwise pass for no change.
  if (!ProblemChanged(ctx)) return {};
  std::string report;
  auto line = [&report](const std::string& text) {
    // The line break goes in front of every line but the first, so the report never ends in one.
    report += (report.empty() ? "vardelo: " : "\nvardelo: ") + text;
  };
  for (const std::string& folder : RescueFolders()) {
    std::string path;
    std::vector<std::string> fitted;
    const sys::Status r = data::WriteRescueFile(ctx.problem, ctx.problem.RestartMode == 1, folder,
                                                now, &path, &fitted);
    if (r.ok()) {
      line("the unsaved problem was written to " + path);
      for (const std::string& change : fitted) line("to fit the file's tables, " + change);
      return report;
    }
    if (r.Is(data::FileCode::kDataIncorrect)) {  // the same anywhere
      line("the unsaved problem could not be written: " + r.message());
      return report;
    }
    // Other failures may concern this folder alone, so the loop goes on, and this line stays ahead
    // of whatever a later folder adds.
    line("the unsaved problem could not be written in " + folder + ": " + r.message());
  }
  return report;
}

// Both handlers hold references, so `ctx` and `report` must live as long as the application can
// call them.
void AnswerSignals(AppContext& ctx, std::string& report) {
  ctx.app.OnInterrupt([&ctx] { return AskToQuit(ctx); });
  ctx.app.OnTerminate(
      [&ctx, &report](int) { report = RescueUnsavedProblem(ctx, std::time(nullptr)); });
}

}  // namespace screens
