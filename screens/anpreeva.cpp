#include "screens/anpreeva.h"

#include "screens/conventions.h"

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

bool NotNegative(double v) { return v >= 0; }

}  // namespace

forms::WindowDesign AnpreevaDesign() {
  forms::WindowDesign design{"Anpreeva", "ANNUAL EVAPORATION AND PRECIPITATION DATA", 1, 3, 21, 74,
                             {}};
  auto& c = design.controls;
  c.push_back(Label("Label1", 1, 15, 1, 34, "Class A Pan Evaporation Potential").Blue().Centred());
  c.push_back(Label("Label2", 1, 52, 1, 19, "Rainfall Expected").Blue().Centred());
  for (int m = 0; m < kMonths; ++m)
    c.push_back(
        Label("Label" + std::to_string(m + 3), kFirstMonthRow + m, 2, 1, 12, kMonthNames[m]));
  // Only the January boxes are designed; Load adds the other months.
  c.push_back(forms::TextBox("Text1", kFirstMonthRow, kEvaporationColumn, 1, 12).Element(0).Tab(0));
  c.push_back(forms::TextBox("Text2", kFirstMonthRow, kRainfallColumn, 1, 12).Element(0).Tab(1));
  c.push_back(ContinueButton(16, 4).Tab(2 * kMonths));
  c.push_back(MainMenuButton(16, 20).Tab(2 * kMonths + 1));
  c.push_back(DatabaseButton(16, 38).Tab(2 * kMonths + 2));
  c.push_back(UndoButton(16, 55).Tab(2 * kMonths + 3));
  return design;
}

std::unique_ptr<forms::Window> MakeAnpreeva(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(AnpreevaDesign());
  forms::Window& win = *w;
  data::ProblemData& pd = ctx.problem;
  AttachKeyFilter(win, "Text1", pd.KeyRestoreText);
  AttachKeyFilter(win, "Text2", pd.KeyRestoreText);

  // Month by month, the evaporation box before the rainfall box.
  auto boxes = [&pd](DisplayForm form) {
    std::vector<BoxBinding> b;
    for (int i = 0; i < kMonths; ++i) {
      b.push_back({"Text1", i, &pd.Climate[1][i + 1], form});
      b.push_back({"Text2", i, &pd.Climate[2][i + 1], form});
    }
    return b;
  };

  w->OnLoad([&pd, boxes](forms::Window& self) {
    self.Move(1, 3, 21, 74);
    for (int i = 1; i < kMonths; ++i) {
      forms::Control& evaporation = self.AddElement("Text1", i);
      evaporation.Move(kFirstMonthRow + i, kEvaporationColumn);
      evaporation.SetVisible(true);
      evaporation.SetTabIndex(2 * i);
      forms::Control& rainfall = self.AddElement("Text2", i);
      rainfall.Move(kFirstMonthRow + i, kRainfallColumn);
      rainfall.SetVisible(true);
      rainfall.SetTabIndex(2 * i + 1);
    }
    // One value entered shows the whole table, in two decimals.
    bool any = false;
    for (int row = 1; row <= data::kClimateRows; ++row)
      for (int m = 1; m <= kMonths; ++m) any = any || pd.Climate[row][m] != 0;
    if (any) ShowBindings(self, boxes(DisplayForm::kFixed2), false);
    return Next::Stay();
  });

  std::vector<Check> checks;
  for (int i = 0; i < kMonths; ++i) {
    AddSingleBoxChecks(
        checks, win, "Text1", i, NotNegative,
        Lines("The Class A Pan Evaporation Potencial can't be a", "lower than Zero."));
    AddSingleBoxChecks(checks, win, "Text2", i, NotNegative,
                       Lines("The Rainfall Expected can't be a", "lower than Zero."));
  }

  ScreenRules rules;
  rules.checks = [checks] { return FirstFailure(checks); };
  rules.checkedStore = [&win, boxes] { return StoreBindings(win, boxes(DisplayForm::kGeneral)); };
  rules.next = [&ctx] { return ShowIfAvailable(ctx, "FDesication"); };
  // In every mode: the restart menu never leads here.
  rules.menu = [&ctx] { return ShowIfAvailable(ctx, "Mainmenu"); };
  rules.undo = [&win, boxes] { ShowBindings(win, boxes(DisplayForm::kGeneral), false); };
  rules.database = [&ctx] { return ShowIfAvailable(ctx, "Evapload"); };
  WireStandardButtons(ctx.app, win, std::move(rules));
  return w;
}

}  // namespace screens
