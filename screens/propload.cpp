#include "screens/propload.h"

#include "forms/control_kinds.h"
#include "screens/conventions.h"
#include "screens/curve_preview.h"
#include "screens/database_list.h"
#include "screens/maproper.h"

namespace screens {
namespace {

using forms::Label;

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
    const data::CurvePoint& p = record.points[j - 1];
    curve[data::kVoidRatio][j] = p.voidRatio;
    curve[data::kEffectiveStress][j] = p.stress;
    curve[data::kPermeability][j] = p.permeability;
  }
  return true;
}

std::unique_ptr<forms::Window> MakePropload(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(ProploadDesign());
  data::ProblemData& pd = ctx.problem;
  // The whole file is listed; a file that cannot be listed in full sends the
  // user back to the table with the reason, rather than offering a part of it.
  // Continue reads the file again up to the chosen record, and the curve is
  // replaced only once that record has been read whole and is still the one
  // listed: a file that changed or broke since costs the user nothing.
  DatabaseList<SoilRecord> list;
  list.caller = "Properti";
  list.file = kMaterialDatabaseFile;
  list.read = [] { return ReadMaterialDatabase(kMaterialDatabaseFile); };
  list.readChosen = [](int k) { return ReadMaterialDatabase(kMaterialDatabaseFile, k); };
  list.message = [](const MaterialRead& read) { return DatabaseMessage(read); };
  list.line = SoilListEntry;
  // The row the table page edits, so the curve lands where it is shown.
  list.take = [&pd](const SoilRecord& r) { CopySoilCurve(r, data::MaterialPosition(pd), pd); };
  // The plot key shows the highlighted record's curve before it is copied.
  list.key = [&ctx](const SoilRecord& r, forms::KeyArgs& key) {
    if (key.code != kPlotKey) return;
    key.code = 0;
    ShowCurvePreview(ctx.app, "DATABASE CURVE: " + r.site + ", " + r.soilClass, r.points, -1);
  };
  WireDatabaseList(ctx, *w, std::move(list));
  return w;
}

}  // namespace screens
