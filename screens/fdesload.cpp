/*
 * Lists desiccation sites with their plasticity index and copies three values of the chosen record
 * into the problem. MakeFdesload joins the window with a DatabaseList whose functions read the
 * file, format a line and take a record; WireDatabaseList connects them to the controls. The
 * lambda in take keeps a reference to ctx.problem, which must outlive the window.
 */
#include "screens/fdesload.h"

#include <utility>

#include "screens/climate_database.h"
#include "screens/conventions.h"
#include "screens/database_list.h"

namespace screens {
namespace {

using forms::Label;

constexpr const char* kCaller = "Desication";

std::string ListLine(const DesiccationRecord& r) {
  // Fitting the site to a fixed width first keeps the index column aligned below its heading.
  return FitSiteName(r.site, kDesiccationSiteWidth) +
         FormatNumber(r.plasticityIndex, DisplayForm::kGeneral);
}

}  // namespace

forms::WindowDesign FdesloadDesign() {
  return {"Fdesload",
          "DESICCATION PARAMETERS",
          1,
          11,
          23,
          55,
          {
              Label("Label1", 1, 2, 1, 33, "Please Select Desired Database:"),
              Label("Label4", 2, 35, 2, 11, "Plasticity Index").Blue().Centred(),
              Label("Label2", 3, 9, 1, 7, "Site").Blue().Centred(),
              forms::ListBox("List1", 4, 4, 14, 45),
              ContinueButton(18, 10),
              CancelLButton(18, 31),
          }};
}

std::unique_ptr<forms::Window> MakeFdesload(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(FdesloadDesign());
  data::ProblemData& pd = ctx.problem;
  DatabaseList<DesiccationRecord> list;
  list.caller = kCaller;
  list.file = kDesiccationDatabaseFile;
  list.read = [] { return ReadDesiccationDatabase(); };
  list.line = ListLine;
  list.take = [&pd](const DesiccationRecord& r) {
    pd.DesiccationLimit = r.desiccationLimit;
    pd.ShrinkageLimit = r.shrinkageLimit;
    pd.MaxDryingDepth = r.maxDryingDepth;
  };
  WireDatabaseList(ctx, *w, std::move(list));
  return w;
}

}  // namespace screens
