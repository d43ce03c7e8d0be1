/*
 * Shows a list of climate sites and copies the chosen record into the problem's monthly table.
 * MakeEvapload builds the window from the design, fills a DatabaseList with the file, a reader, a
 * line formatter and a take step, and hands it to WireDatabaseList. Take is the one step here that
 * writes to the problem.
 */
#include "screens/evapload.h"

#include <utility>

#include "screens/climate_database.h"
#include "screens/conventions.h"
#include "screens/database_list.h"

namespace screens {
namespace {

using forms::Label;

constexpr const char* kCaller = "Anpreeva";

std::string ListLine(const ClimateRecord& r) { return FitSiteName(r.site, kClimateSiteWidth); }

}  // namespace

forms::WindowDesign EvaploadDesign() {
  return {"Evapload",
          "PRECIPITATION AND EVAPORATION",
          1,
          12,
          23,
          53,
          {
              Label("Label1", 1, 1, 1, 33, "Please Select Desired Database:"),
              Label("Label2", 3, 8, 1, 7, "Site").Blue().Centred(),
              forms::ListBox("List1", 4, 3, 14, 45),
              ContinueButton(18, 10),
              CancelLButton(18, 30),
          }};
}

std::unique_ptr<forms::Window> MakeEvapload(AppContext& ctx) {
  auto w = std::make_unique<forms::Window>(EvaploadDesign());
  data::ProblemData& pd = ctx.problem;
  DatabaseList<ClimateRecord> list;
  list.caller = kCaller;
  list.file = kClimateDatabaseFile;
  list.read = [] { return ReadClimateDatabase(); };
  list.line = ListLine;
  list.take = [&pd](const ClimateRecord& r) {
    // Climate counts months from 1 and the record arrays from 0: March goes from evaporation[2] to
    // column 3.
    for (int m = 1; m <= data::kMonths; ++m) {
      pd.Climate[data::kPanEvaporation][m] = r.evaporation[static_cast<size_t>(m - 1)];
      pd.Climate[data::kRainfall][m] = r.rainfall[static_cast<size_t>(m - 1)];
    }
  };
  WireDatabaseList(ctx, *w, std::move(list));
  return w;
}

}  // namespace screens
