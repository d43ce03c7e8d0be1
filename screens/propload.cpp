#include "screens/propload.h"

#include "forms/control_kinds.h"
#include "screens/conventions.h"
#include "screens/curve_preview.h"
#include "screens/maproper.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

// Back to the first table page for the same material.
Next BackToTable() { return Next::Show("Properti"); }

}  // namespace

forms::WindowDesign ProploadDesign() {
  return {"Propload",
          "MATERIAL PROPERTIES",
          0,
          4,
          24,
          71,
          {
              Label("Label1", 1, 4, 1, 51, "Please Select Desired Material Properties:"),
              Label("Label2", 5, 10, 1, 7, "Site").Blue().Centred(),
              Label("Label3", 4, 27, 2, 11, "Unified Soil Class.").Blue().Centred(),
              Label("Label4", 4, 42, 2, 11, "Plasticity Index").Blue().Centred(),
              Label("Label5", 3, 55, 3, 9, " Initial Void Ratio").Blue().Centred(),
              forms::ListBox("List1", 6, 4, 13, 61),
              ContinueButton(19, 12),
              CancelLButton(19, 37),
          }};
}

bool CopySoilCurve(const SoilRecord& record, int c, data::ProblemData& pd) {
  const int n = static_cast<int>(record.points.size());
  if (c < 1 || c > data::kMaxMaterials || n > data::kMaxPoints) return false;
  auto& curve = pd.MaterialCurve[c];
  for (auto& quantity : curve) quantity.fill(0);
  for (int j = 1; j <= n; ++j) {
    const CurvePoint& p = record.points[j - 1];
    curve[1][j] = p.voidRatio;
    curve[2][j] = p.effectiveStress;
    curve[3][j] = p.permeability;
  }
  return true;
}

std::unique_ptr<forms::Window> MakePropload(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(ProploadDesign());
  forms::Window* win = w.get();
  data::ProblemData& pd = ctx.problem;

  // The whole file is read; a file that cannot be listed in full sends the
  // user back to the table with the reason, rather than offering a part of it.
  // The records listed, for the plot key.
  auto listed = std::make_shared<std::vector<SoilRecord>>();
  w->OnLoad([&ctx, win, listed](forms::Window&) {
    DatabaseRead read = ReadMaterialDatabase(kMaterialDatabaseFile);
    if (!read.ok()) {
      ShowError(ctx.app, DatabaseMessage(read));
      return BackToTable();
    }
    forms::ListControl& list = win->Get<forms::ListControl>("List1");
    for (const SoilRecord& r : read.records) list.AddItem(SoilListEntry(r));
    list.SetListIndex(0);
    *listed = std::move(read.records);
    return Next::Stay();
  });
  // The plot key shows the highlighted record's curve before it is copied.
  w->OnKeyDown("List1", [&ctx, win, listed](forms::Control&, forms::KeyArgs& key) {
    const int k = win->Get<forms::ListControl>("List1").ListIndex();
    if (key.code != kPlotKey || k < 0 || k >= static_cast<int>(listed->size())) return Next::Stay();
    key.code = 0;
    const SoilRecord& r = (*listed)[k];
    std::vector<data::CurvePoint> curve;
    for (const CurvePoint& p : r.points)
      curve.push_back({p.effectiveStress, p.voidRatio, p.permeability});
    ShowCurvePreview(ctx.app, "DATABASE CURVE: " + r.site + ", " + r.soilClass, curve, -1);
    return Next::Stay();
  });

  // The file is read again up to the chosen record, and the curve replaced
  // only once that record has been read whole: a file that changed or broke
  // since the list was built costs the user nothing.
  w->OnClick("Command1", [&ctx, &pd, win](forms::Control&) {
    const int k = win->Get<forms::ListControl>("List1").ListIndex();
    if (k < 0) return BackToTable();
    DatabaseRead read = ReadMaterialDatabase(kMaterialDatabaseFile, k);
    if (!read.ok()) {
      ShowError(ctx.app, DatabaseMessage(read));
      return BackToTable();
    }
    // The row the table page edits, so the curve lands where it is shown.
    CopySoilCurve(read.records[k], MaterialPosition(pd), pd);
    return BackToTable();
  });

  w->OnClick("Command2", [](forms::Control&) { return BackToTable(); });
  return w;
}

}  // namespace screens
