/*
 * Builds the screen on which the monthly evaporation and rainfall of pd.Climate are edited.
 * AnpreevaDesign lays out the labels, the buttons and January's two boxes and ties each series to
 * twelve pointers into the table; MakeAnpreeva adds the checks, the load and the button targets.
 * The boxes of the other months exist only once the load has run. Window and design keep referring
 * to the problem data, which must therefore outlive them.
 */
#include "screens/anpreeva.h"

#include "screens/conventions.h"
#include "screens/screen_design.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr int kMonths = data::kMonths;
constexpr int kFirstMonthRow = 3;
constexpr int kEvaporationColumn = 25;
constexpr int kRainfallColumn = 55;

constexpr const char* kMonthNames[kMonths] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};

}  // namespace

ScreenDesign AnpreevaDesign(data::ProblemData& pd) {
  ScreenDesign design{"Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA", 1, 3, 21, 74};
  std::vector<float*> evaporation, rainfall;
  // Climate counts its months from 1, the vectors and box elements from 0: July is Climate[...][7]
  // but element 6.
  for (int m = 1; m <= kMonths; ++m) {
    evaporation.push_back(&pd.Climate[data::kPanEvaporation][m]);
    rainfall.push_back(&pd.Climate[data::kRainfall][m]);
  }
  auto c = [&design](DesignEntry e) { design.Add(std::move(e)); };
  c(Label("Label1", 1, 15, 1, 34, "Class A Pan Evaporation Potential").Blue().Centred());
  c(Label("Label2", 1, 52, 1, 19, "Rainfall Expected").Blue().Centred());
  // The two headings took Label1 and Label2, so the months are Label3 to Label14, in rows 3 to 14.
  for (int m = 0; m < kMonths; ++m)
    c(Label("Label" + std::to_string(m + 3), kFirstMonthRow + m, 2, 1, 12, kMonthNames[m]));
  // Only the January boxes are designed; Load adds the other months.
  c(StoresEach(forms::TextBox("Text1", kFirstMonthRow, kEvaporationColumn, 1, 12).Element(0).Tab(0),
               evaporation));
  c(StoresEach(forms::TextBox("Text2", kFirstMonthRow, kRainfallColumn, 1, 12).Element(0).Tab(1),
               rainfall));
  // The 24 boxes hold tab positions 0 to 23; the buttons follow with 24 to 27.
  c(ContinueButton(16, 4).Tab(2 * kMonths));
  c(MainMenuButton(16, 20).Tab(2 * kMonths + 1));
  c(DatabaseButton(16, 38).Tab(2 * kMonths + 2));
  c(UndoButton(16, 55).Tab(2 * kMonths + 3));
  return design;
}

std::unique_ptr<forms::Window> MakeAnpreeva(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = AnpreevaDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  auto table = TableOf(*w, design);
  // Month by month, the evaporation box before the rainfall box.
  for (int m = 1; m <= kMonths; ++m) {
    table->RequireThenFits(
        &pd.Climate[data::kPanEvaporation][m], NotNegative,
        Lines("The Class A Pan Evaporation Potencial can't be a", "lower than Zero."));
    table->RequireThenFits(&pd.Climate[data::kRainfall][m], NotNegative,
                           Lines("The Rainfall Expected can't be a", "lower than Zero."));
  }
  TableLoad load;
  load.before = [](forms::Window& self) {
    self.Move(1, 3, 21, 74);
    // Starts at 1, as element 0 already comes from the design.
    for (int i = 1; i < kMonths; ++i) {
      forms::Control& evaporation = self.AddElement("Text1", i);
      evaporation.Move(kFirstMonthRow + i, kEvaporationColumn);
      evaporation.SetVisible(true);
      // Even positions for evaporation and odd ones for rainfall make Tab alternate between the
      // columns: March (i = 2) gets 4 and 5, after February's 2 and 3.
      evaporation.SetTabIndex(2 * i);
      forms::Control& rainfall = self.AddElement("Text2", i);
      rainfall.Move(kFirstMonthRow + i, kRainfallColumn);
      rainfall.SetVisible(true);
      rainfall.SetTabIndex(2 * i + 1);
    }
    return Next::Stay();
  };
  // One value entered shows the whole table, in two decimals.
  load.when = [&pd] {
    // A table of zeros counts as not entered, so the boxes of a new problem stay empty.
    for (int row = 1; row <= data::kClimateRows; ++row)
      for (int m = 1; m <= kMonths; ++m)
        if (pd.Climate[row][m] != 0) return true;
    return false;
  };
  load.form = DisplayForm::kFixed2;
  // The load is moved away here, so its hooks and its form must be set before this call.
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText, std::move(load));
  rules.next = [] { return Next::Show("FDesication"); };
  // In every mode: the restart menu never leads here.
  rules.menu = [] { return Next::Show("Mainmenu"); };
  rules.database = [] { return Next::Show("Evapload"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
