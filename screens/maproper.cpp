#include "screens/maproper.h"

#include <algorithm>
#include <vector>

#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr DisplayForm kGeneral = DisplayForm::kGeneral;

}  // namespace

int MaterialPosition(const data::ProblemData& pd) {
  return std::clamp<int>(pd.CurrentItem, 1, data::kMaxMaterials);
}

int MaterialsInUse(const data::ProblemData& pd) {
  // A restart's new fill materials sit in rows 1 onward; the counts of the
  // first run are not part of a restart.
  int rows = pd.RestartMode == 1 ? pd.NumNewFillMaterials : data::MaterialRowCount(pd);
  return std::clamp(rows, 0, data::kMaxMaterials);
}

std::string MaterialCaption(const data::ProblemData& pd) {
  if (pd.CurrentItem <= pd.NumFoundationMaterials)
    return "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No." + std::to_string(pd.CurrentItem);
  return "PROPERTIES OF DREDGED FILL MATERIAL No." +
         std::to_string(pd.CurrentItem - pd.NumFoundationMaterials);
}

forms::WindowDesign MaproperDesign() {
  return {"Maproper",
          "",
          2,
          10,
          19,
          59,
          {
              ItemLetter("Label8", 2, 2, "A."),
              ItemLetter("Label5", 5, 2, "B."),
              ItemLetter("Label6", 8, 2, "C."),
              ItemLetter("Label7", 11, 2, "D."),
              Label("Label1", 2, 5, 1, 32, "Material Identification Number:"),
              ValueBox("Text1", 1, 39, 16),
              Label("Label2", 5, 5, 1, 31, "Specific Gravity of Solids:"),
              ValueBox("Text2", 4, 39, 16),
              Label("Label3", 8, 5, 1, 32, "Cα/Cc:"),
              ValueBox("Text3", 7, 39, 16),
              Label("Label4", 11, 5, 1, 32, "Cr/Cc:"),
              ValueBox("Text4", 10, 39, 16),
              ContinueButton(14, 4),
              MainMenuButton(14, 22),
              UndoButton(14, 41),
          }};
}

std::unique_ptr<forms::Window> MakeMaproper(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(MaproperDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;
  const char* const boxes[] = {"Text1", "Text2", "Text3", "Text4"};

  w->OnLoad([&pd, boxes](forms::Window& self) {
    self.SetCaption(MaterialCaption(pd));
    self.Move(2, 10, 19, 59);
    const auto& m = pd.Material[MaterialPosition(pd)];
    if (pd.SecondaryCompression == 0 && pd.RestartMode != 1) {
      // Without secondary compression the ratios take KAVRO's defaults.
      ShowValue(self("Text3"), 0.04, kGeneral);
      ShowValue(self("Text4"), 0.15, kGeneral);
      self("Text3").SetEnabled(false);
      self("Text4").SetEnabled(false);
      if (m[1] != 0) {
        ShowValue(self("Text1"), m[1], kGeneral);
        ShowValue(self("Text2"), m[2], kGeneral);
      }
    } else if (m[1] != 0) {
      for (int col = 1; col <= 4; ++col) ShowValue(self(boxes[col - 1]), m[col], kGeneral);
    }
    return Next::Stay();
  });
  for (const char* box : boxes) AttachKeyFilter(*w, box, pd.KeyRestoreText);

  // The failing checks' messages in order.
  auto failures = [&pd, win, boxes](bool all) {
    std::vector<std::string> failed;
    const int c = MaterialPosition(pd);
    const double x = BoxValue((*win)("Text1"));
    if (!(x > 0) || !IsWholeNumber(x)) {
      failed.push_back(
          Lines("The Material Identification Number", "must be an Integer Greater than Zero."));
      if (!all) return failed;
    }
    for (int i = 1; i <= MaterialsInUse(pd); ++i) {
      if (i != c && pd.Material[i][1] == static_cast<float>(x)) {
        failed.push_back(Lines("This Material Identification Number has already been",
                               "used to Define a Different Material."));
        if (!all) return failed;
        break;
      }
    }
    if (!(BoxValue((*win)("Text2")) > 0)) {
      failed.push_back(Lines("The Specific Gravity of the Material", "must be Greater than Zero."));
      if (!all) return failed;
    }
    for (const char* box : boxes) {
      float probe = 0;
      if (!StoreBox((*win)(box), probe)) {
        failed.push_back(std::string(kOutOfRangeMessage));
        break;
      }
    }
    return failed;
  };

  ScreenRules rules;
  rules.checks = [failures]() {
    auto failed = failures(false);
    return failed.empty() ? std::string() : failed.front();
  };
  rules.menuChecks = [failures]() {
    auto failed = failures(true);
    return failed.empty() ? std::string() : failed.back();
  };
  rules.store = [&pd, win, boxes]() {
    auto& m = pd.Material[MaterialPosition(pd)];
    for (int col = 1; col <= 4; ++col) StoreBox((*win)(boxes[col - 1]), m[col]);
  };
  rules.next = [&ctx]() { return ShowIfAvailable(ctx, "Properti"); };
  rules.menu = [&pd]() { return Next::Show(MenuName(pd.RestartMode)); };
  rules.undo = [&pd, win]() {
    const auto& m = pd.Material[MaterialPosition(pd)];
    if (m[1] != 0) ShowValue((*win)("Text1"), m[1], kGeneral);
    if (m[2] != 0) ShowValue((*win)("Text2"), m[2], kGeneral);
    ShowValue((*win)("Text3"), m[3], kGeneral);
    ShowValue((*win)("Text4"), m[4], kGeneral);
  };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
