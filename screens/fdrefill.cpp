#include "screens/fdrefill.h"

#include "screens/conventions.h"
#include "screens/fdrefill_support.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr int kFirstLayer = 1;
constexpr auto kGeneral = DisplayForm::kGeneral;

double Value(forms::Window& w, const char* box) { return StoredValue(w(box)); }

std::string FdrefillChecks(forms::Window& w) {
  if (!(Value(w, "Text1") > 0))
    return Lines("The Initial Thickness of the First Dredged Fill",
                 "must be a Number Greater than Zero.");
  if (!PositiveWhole(Value(w, "Text2")))
    return Lines("The Number of Time Periods at which Dessication Starts in",
                 "New Dredged Fill must be an Integer Greater than Zero.");
  if (!IsMonth(Value(w, "Text3"))) return MonthMessage();
  return "";
}

// Checks 1 and 2 of page 2; check 3 (the material is a dredged fill material) apart,
// because Main Menu makes it whatever the first two gave.
std::string Fdrfill2FirstChecks(forms::Window& w) {
  if (!PositiveWhole(Value(w, "Text2"))) return MaterialNumberMessage();
  if (!PositiveWhole(Value(w, "Text3")))
    return Lines("The Number of Sub-Layer to Divide then First Dredged",
                 "Fill must be an Integer Greater than Zero.");
  return "";
}

}  // namespace

forms::WindowDesign FdrefillDesign() {
  forms::WindowDesign d{
      "Fdrefill",
      "PROPERTIES OF FIRST DREDGED FILL LAYER",
      1,
      0,
      23,
      80,
      {
          ItemLetter("Label1", 1, 1, "A."),
          Label("Label3", 1, 4, 1, 59, "Initial Thickness of First Dredged Fill Layer:"),
          ValueBox("Text1", 0, 64, 13).Tab(0),
          ItemLetter("Label6", 4, 1, "B."),
          Label("Label4", 4, 4, 2, 54,
                "No. of Time Periods at which Desiccation Starts in New Dredged Fill Layer:"),
          ValueBox("Text2", 3, 64, 13).Tab(1),
          ItemLetter("Label7", 7, 1, "C."),
          Label("Label5", 7, 4, 1, 59, "Month at which Desiccation Starts (January = 1):"),
          ValueBox("Text3", 6, 64, 13).Tab(2),
          forms::Frame("Frame1", 10, 2, 7, 73, "Select Desired Print Option"),
          ContinueButton(18, 8).Tab(4),
          MainMenuButton(18, 32).Tab(5),
          UndoButton(18, 58).Tab(6),
      }};
  for (auto& o : PrintOptionButtons("Frame1", 1, 71, {3, 7, 8})) d.controls.push_back(o);
  return d;
}

forms::WindowDesign Fdrfill2Design() {
  return {"Fdrfill2",
          "PROPERTIES OF FIRST DREDGED FILL LAYER",
          3,
          9,
          18,
          60,
          {
              ItemLetter("Label1", 2, 1, "A."),
              Label("Label3", 2, 4, 1, 39, "Material Identification Number:"),
              ValueBox("Text2", 1, 44, 13).Tab(0),
              ItemLetter("Label6", 5, 1, "B."),
              Label("Label4", 5, 4, 1, 39, "Initial Void Ratio of Dredged Fill:"),
              ValueBox("Text1", 4, 44, 13).Tab(1),
              ItemLetter("Label7", 8, 1, "C."),
              Label("Label5", 8, 4, 1, 38, "Number of Sub-Layers to Divide Layer:"),
              Label("Label2", 9, 4, 1, 37, "Recommend 4 to 10 Sub-Layers)"),
              ValueBox("Text3", 7, 44, 13).Tab(2),
              ContinueButton(12, 4).Tab(3),
              MainMenuButton(12, 22).Tab(4),
              UndoButton(12, 41).Tab(5),
          }};
}

std::unique_ptr<forms::Window> MakeFdrefill(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(FdrefillDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  auto& row = pd.FillSchedule[kFirstLayer];
  for (const char* box : {"Text1", "Text2", "Text3"}) AttachKeyFilter(*w, box, pd.KeyRestoreText);

  // Load fills the boxes only for a layer with a thickness; Undo always.
  auto fill = [win, &row](bool always) {
    if (always || row[2] != 0) {
      ShowValue((*win)("Text1"), row[2], kGeneral);
      ShowValue((*win)("Text2"), row[3], kGeneral);
      ShowValue((*win)("Text3"), row[4], kGeneral);
    }
    SelectPrintOption(*win, row[5]);
  };
  w->OnLoad([fill](forms::Window&) {
    fill(false);
    return Next::Stay();
  });

  ScreenRules rules;
  rules.checks = [win] { return FdrefillChecks(*win); };
  rules.checkedStore = [win, &row] {
    std::string refused = StoreBindings(
        *win, {{"Text1", -1, &row[2]}, {"Text2", -1, &row[3]}, {"Text3", -1, &row[4]}});
    if (refused.empty()) row[5] = SelectedPrintCode(*win);
    return refused;
  };
  rules.next = [&ctx] { return ShowIfAvailable(ctx, "Fdrfill2"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  rules.undo = [fill] { fill(true); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

std::unique_ptr<forms::Window> MakeFdrfill2(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(Fdrfill2Design());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  auto& row = pd.FillSchedule[kFirstLayer];
  for (const char* box : {"Text1", "Text2", "Text3"}) AttachKeyFilter(*w, box, pd.KeyRestoreText);

  // Load looks at the void ratio only: a layer stored with a void ratio of 0 shows empty boxes.
  auto fill = [win, &row](bool always) {
    if (!always && row[6] == 0) return;
    ShowValue((*win)("Text1"), row[6], kGeneral);
    ShowValue((*win)("Text2"), row[7], kGeneral);
    ShowValue((*win)("Text3"), row[8], kGeneral);
  };
  w->OnLoad([fill](forms::Window&) {
    fill(false);
    return Next::Stay();
  });

  auto materialDefined = [win, &pd] { return IsFillMaterialNumber(pd, Value(*win, "Text2")); };
  ScreenRules rules;
  rules.checks = [win, materialDefined] {
    std::string failure = Fdrfill2FirstChecks(*win);
    if (failure.empty() && !materialDefined()) failure = MaterialNotDefinedMessage();
    return failure;
  };
  // Main Menu: the material is tested in every case, and its message replaces an earlier one.
  rules.menuChecks = [win, materialDefined] {
    std::string failure = Fdrfill2FirstChecks(*win);
    if (!materialDefined()) failure = MaterialNotDefinedMessage();
    return failure;
  };
  rules.checkedStore = [win, &row] {
    return StoreBindings(*win,
                         {{"Text1", -1, &row[6]}, {"Text2", -1, &row[7]}, {"Text3", -1, &row[8]}});
  };
  rules.next = [&ctx] { return ShowIfAvailable(ctx, "Numbpt"); };
  rules.menu = [] { return Next::Show("Mainmenu"); };
  rules.undo = [fill] { fill(true); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
