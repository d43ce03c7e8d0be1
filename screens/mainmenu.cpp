/*
 * Builds the main menu window and decides what each of its fourteen items leads to. The same
 * index, 0 to 13, runs through the item table, the option buttons and the switch that acts on the
 * choice, so the three must stay in step. Continue hands the selected index to that switch, which
 * answers with the next screen or with an order to stay. Items that need materials are tested
 * first and stay on the menu with a message when a test fails. All handlers work on the one
 * problem record in the application context.
 */
#include "screens/mainmenu.h"

#include <algorithm>

#include "screens/conventions.h"
#include "screens/menu_buttons.h"
#include "screens/openfile.h"
#include "screens/shell_or_quit.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;
using forms::Option;

constexpr int kItems = 14;

struct Item {
  int row;
  const char* label;
  const char* secondLine;  // item 2 takes two rows
};

// The position in this table is the option's index and the case number in Perform, so moving an
// entry means moving its case too. Rows skip from 4 to 6 because the third entry also fills row 5.
const Item kMenu[kItems] = {
    {2, "Problem Description", nullptr},
    {3, "Program Execution Data", nullptr},
    {4, "Number and Properties of Compressible Foundation", "and Dredged Fill Materials"},
    {6, "Compressible Foundation Layers", nullptr},
    {7, "Incompressible Foundation Material Properties", nullptr},
    {8, "Properties of First Dredged Fill Layer", nullptr},
    {9, "Print Times and New Dredged Fill Layers", nullptr},
    {10, "Desiccation Properties of Dredged Fill", nullptr},
    {11, "Evaporation and Precipitation Data", nullptr},
    {12, "Dredged Fill and Placement Area Desiccation Parameters", nullptr},
    {13, "Save Data File and Remain in VARDELO", nullptr},
    {14, "Save Data File and Exit to DOS", nullptr},
    {15, "Restart Interactive Data Program", nullptr},
    {16, "Shell to DOS (To return type \"Exit\")", nullptr},
};

// Carries out the selected item.
Next Perform(AppContext& ctx, data::ProblemData& pd, forms::Window& win) {
  // Shows `name` after the secondary-compression update.
  auto withUpdate = [&](const std::string& name) {
    // The update must come before the screen is shown: Mapricom disables its pressure box while
    // SecondaryCompression is 0, so a stored pressure of 3 has to set the flag first.
    UpdateSecondaryCompression(pd);
    return Next::Show(name);
  };
  // An index outside 0 to 13 falls to the default case and leaves the menu as it is.
  const int item = SelectedOption(win, "Option1", kItems);
  switch (item) {
    case 0:
      return Next::Show("Probinfo");
    case 1:
      return Next::Show("Execdata");
    case 2:
      return withUpdate("NTMaterial");
    case 3: {
      std::string title;
      // The test also chooses the title, which is why this case calls MessageBox itself instead of
      // ShowError.
      std::string message = FoundationMaterialTest(pd, &title);
      if (!message.empty()) {
        ctx.app.MessageBox(message, forms::MsgButtons::kOk, title);
        return Next::Stay();
      }
      return withUpdate("Ncfounda");
    }
    case 4:
      return withUpdate("Mapricom");
    case 5:
    case 6: {
      std::string message = FillMaterialTest(pd);
      if (!message.empty()) {
        ShowError(ctx.app, message);
        return Next::Stay();
      }
      return Next::Show(item == 5 ? "Fdrefill" : "Numbpt");
    }
    case 7:
      return Next::Show("Desication");
    case 8:
      return Next::Show("Anpreeva");
    case 9:
      return Next::Show("FDesication");
    case 10:
      // Both save items open the same dialog, and the mode set beforehand is what tells them
      // apart.
      SetDialogMode(pd, FileDialogMode::kSave);
      return Next::ShowOver("Openfile");
    case 11:
      SetDialogMode(pd, FileDialogMode::kSaveAndExit);
      return Next::ShowOver("Openfile");
    case 12:
      return RestartProgram(ctx);
    case 13:
      ShellOrQuit(ctx, ShellMode::kShell);
      return Next::Stay();
    default:
      return Next::Stay();
  }
}

}  // namespace

std::string MainmenuCaption(const data::ProblemData& pd) {
  return "MAIN VARDELO MENU: " + (pd.DataFileName.empty() ? "UNTITLED.KVI" : pd.DataFileName);
}

// Only ever turns the flag on. A pressure of 0 leaves it as it was, and nothing here sets it back
// to 0.
void UpdateSecondaryCompression(data::ProblemData& pd) {
  if (pd.SecondaryCompression == 0 && pd.IncompFoundation[data::kSecondaryCompressionPressure] != 0)
    pd.SecondaryCompression = 1;
}

std::string FoundationMaterialTest(const data::ProblemData& pd, std::string* title) {
  // The title is written on both paths, so the pointer must not be null, and it is set even when
  // the result is "".
  if (pd.NumFoundationMaterials == 0) {
    *title = "Error!!";
    return Lines("The Different Types of Compressible Foundation", "has not been Defined.");
  }
  *title = std::string(kErrorTitle);
  // A count beyond the table is looked at only as far as the table goes.
  int last = std::min<int>(pd.NumFoundationMaterials, data::kMaxMaterials);
  for (int c = 1; c <= last; ++c) {
    // An identification number of 0 marks a row as not defined. With three materials numbered 10,
    // 0 and 30 the loop ends at row 2.
    if (pd.Material[c][data::kMaterialId] == 0)
      return Lines("The Different Types of Materials for then Compressible ",
                   "Foundation Layers have not been Properly Defined.");
  }
  return "";
}

std::string FillMaterialTest(const data::ProblemData& pd) {
  if (pd.NumFillMaterials == 0)
    return Lines("The Different Types of Dredged Fill Layers", "has not been Defined.");
  // Fill materials follow the foundation materials in the same table: with two foundation
  // materials the first fill row is 3. The lower bound of 1 keeps a negative count from reaching
  // row 0 or below.
  int first = std::max<int>(1, pd.NumFoundationMaterials + 1);
  int last = std::min<int>(data::MaterialRowCount(pd), data::kMaxMaterials);
  for (int c = first; c <= last; ++c) {
    if (pd.Material[c][data::kMaterialId] == 0)
      return Lines("The Different Types of Materials for the Dredged Fill ",
                   "Layers have not been Properly Defined.");
  }
  return "";
}

forms::WindowDesign MainmenuDesign() {
  forms::WindowDesign design{"Mainmenu", "MAIN VARDELO MENU: UNTITLED.KVI", 1, 5, 23, 70, {}};
  // Tab order: the items up to 10, Continue, Exit, then items 11 to 13.
  for (int i = 0; i < kItems; ++i) {
    // Tabs 11 and 12 are left free for Continue and Exit, so item 10 keeps tab 10 while items 11,
    // 12 and 13 get 13, 14 and 15.
    int tab = i <= 10 ? i : i + 2;
    forms::ControlDesign option = Option("Option1", i, kMenu[i].row, 5, 1, 3, "").Tab(tab);
    // One option is selected from the start, so Continue has an item to act on at once.
    if (i == 0) option.Selected();
    design.controls.push_back(option);
    design.controls.push_back(Label("Label1", kMenu[i].row, 9, 1, 58, kMenu[i].label).Element(i));
    if (kMenu[i].secondLine)
      design.controls.push_back(Label("Label2", kMenu[i].row + 1, 9, 1, 58, kMenu[i].secondLine));
  }
  design.controls.push_back(
      forms::Button("Command1", 18, 13, 3, 12, "&Continue").Default().Tab(11));
  design.controls.push_back(forms::Button("CmdExit", 18, 42, 3, 12, "&Exit").Cancel().Tab(12));
  return design;
}

std::unique_ptr<forms::Window> MakeMainmenu(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(MainmenuDesign());
  // The handler needs the window it is wired to. The plain pointer stays good after the return,
  // because moving the unique_ptr does not move the window.
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  // Takes the problem by reference, so each call builds the caption from the file name of that
  // moment.
  auto caption = [&pd] { return MainmenuCaption(pd); };
  auto perform = [&ctx, &pd, win] { return Perform(ctx, pd, *win); };
  WireMenu(ctx, *w, kItems, "CmdExit", caption, perform);
  return w;
}

}  // namespace screens
