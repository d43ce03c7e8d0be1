#include "screens/ntmaterial.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "data/problem_edits.h"
#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr const char* kEraseTitle = "ENTER MATERIAL TO ERASE";

// One kind's erase questions: which `count` of the materials at positions
// first..last go. An answer that names no material of the kind is refused
// and asked again; an answer that converts to 0 and finds none ends the pass
// (false). Nothing is erased here, so a pass that ends leaves the problem
// exactly as it was.
bool AskErasures(forms::Application& app, const data::ProblemData& pd, const std::string& prompt,
                 bool ask, int first, int last, int count, std::vector<int>& chosen) {
  auto taken = [&](int pos) {
    return std::find(chosen.begin(), chosen.end(), pos) != chosen.end();
  };
  for (int i = 1; i <= count; ++i) {
    for (;;) {
      double x = 0;
      if (ask) {
        std::string question = prompt + " " + std::to_string(i) + " that you want to erase.";
        x = TextToNumber(app.InputBox(question, kEraseTitle));
      }
      int found = 0;
      for (int pos = first; pos <= last && found == 0; ++pos)
        if (!taken(pos) && (!ask || pd.Material[pos][data::kMaterialId] == static_cast<float>(x)))
          found = pos;
      if (found != 0) {
        chosen.push_back(found);
        break;
      }
      if (x == 0) return false;
      ShowError(app,
                Lines("This Material Identification Number is not", "Defined, Please try again."));
    }
  }
  return true;
}

}  // namespace

ScreenDesign NTMaterialDesign(data::ProblemData& pd) {
  // Undo leaves the dredged fill count as typed while it is stored as 0.
  return {"NTMaterial",
          "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS",
          3,
          4,
          15,
          70,
          {
              Label("Label1", 3, 2, 1, 52, "No. of Different Compressible Foundation Materials:"),
              Stores(ValueBox("Text1", 2, 54, 12), Count{&pd.NumFoundationMaterials}),
              Label("Label2", 7, 2, 1, 44, "Number of Different Dredged Fill Materials:"),
              Stores(ValueBox("Text2", 6, 54, 12), Count{&pd.NumFillMaterials}).UndoKeepsIfZero(),
              ContinueButton(10, 7),
              MainMenuButton(10, 27),
              UndoButton(10, 47),
          }};
}

std::unique_ptr<forms::Window> MakeNTMaterial(AppContext& ctx) {
  data::ProblemData& pd = ctx.problem;
  const ScreenDesign design = NTMaterialDesign(pd);
  auto w = std::make_unique<forms::Window>(design);
  forms::Window* win = w.get();
  forms::Application& app = ctx.app;
  int16_t* foundation = &pd.NumFoundationMaterials;
  int16_t* fill = &pd.NumFillMaterials;
  auto table = TableOf(*w, design);
  table->Require(fill, Positive,
                 Lines("The Number of Different Dredged Fill", "Layers can't be Equal to Zero"));
  table->Require(
      foundation, [](double f) { return f >= 0 && IsWholeNumber(f); },
      Lines("The Number of Different Compressible Foundation Layers",
            "must be an Integer Greater or Equal to Zero."));
  table->Require(fill, IsWholeNumber,
                 Lines("The Number of Different Dredged Fill Layers",
                       "must be an Integer Greater than Zero."));
  // The table holds 30 materials; this also keeps both counts inside the INTEGER range.
  const BoxTable* counts = table.get();
  table->Require(
      foundation,
      [counts, fill](double f) { return f + counts->Value(fill) <= data::kMaxMaterials; },
      Lines("The Total Number of Materials can't be Greater than 30,",
            "please Enter Fewer Materials."));
  // Steps 1 to 3 of leaving, before the new counts are stored: the erasures
  // and the insertions. False when an erase question was answered with
  // nothing: the screen shows again and nothing has changed.
  table->BeforeStore([&pd, &app, win, counts, foundation, fill]() {
    const auto f = static_cast<int16_t>(counts->Value(foundation));
    const auto d = static_cast<int16_t>(counts->Value(fill));
    const int nf = std::clamp<int>(pd.NumFoundationMaterials, 0, data::kMaxMaterials);
    const int nd = std::clamp<int>(pd.NumFillMaterials, 0, data::kMaxMaterials - nf);
    std::vector<int> chosen;
    bool ended = false;
    if (f < nf || d < nd) win->SetVisible(false);
    if (f < nf)
      ended = !AskErasures(app, pd,
                           "Please Enter the Compressible Foundation Material Identification "
                           "Number for the Material No.",
                           f != 0, 1, nf, nf - f, chosen);
    if (!ended && d < nd)
      ended = !AskErasures(app, pd,
                           "Please enter the Dredged Fill Material Identification Number for "
                           "the Material No.",
                           true, nf + 1, nf + nd, nd - d, chosen);
    win->SetVisible(true);
    if (ended) return false;
    // From the highest position down, so the positions still to go stay where they were.
    std::sort(chosen.rbegin(), chosen.rend());
    for (int pos : chosen) data::EraseMaterial(pd, pos, nf + nd);
    if (f > nf) data::InsertFoundationMaterials(pd, nf, std::min<int>(nd, d), f - nf);
    return true;
  });
  // Step 4: without foundation materials there are no foundation layers.
  table->AfterStore([&pd] {
    if (pd.NumFoundationMaterials == 0) pd.NumFoundationLayers = 0;
  });
  ScreenRules rules = TableScreen(*w, table, pd.KeyRestoreText,
                                  {Fill::kAlways, [&pd] { return pd.NumFillMaterials != 0; }});
  rules.next = [&pd]() {
    pd.CurrentItem = 1;
    return Next::Show("Maproper");
  };
  rules.menu = []() { return Next::Show("Mainmenu"); };
  WireStandardButtons(ctx.app, *w, std::move(rules));
  return w;
}

}  // namespace screens
