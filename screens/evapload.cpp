#include "screens/evapload.h"

#include "screens/climate_database.h"
#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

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
  forms::Window& win = *w;
  data::ProblemData& pd = ctx.problem;

  // A file that cannot be listed is reported and the caller shown again unchanged.
  w->OnLoad([&ctx](forms::Window& self) {
    DatabaseRead<ClimateRecord> read = ReadClimateDatabase();
    if (!read.ok) {
      ShowError(ctx.app, DatabaseErrorMessage(kClimateDatabaseFile, read.reason));
      return ShowIfAvailable(ctx, kCaller);
    }
    forms::Control& list = self("List1");
    for (const ClimateRecord& r : read.records) list.AddItem(ListLine(r));
    list.SetListIndex(0);
    return Next::Stay();
  });

  // The chosen record is read again and taken only when it was read whole and
  // is still the one listed; otherwise the Climate table stays as it was.
  w->OnClick("Command1", [&ctx, &pd, &win](forms::Control&) {
    const forms::Control& list = win("List1");
    const int chosen = list.ListIndex();
    if (chosen < 0) return ShowIfAvailable(ctx, kCaller);  // nothing chosen: nothing to copy
    DatabaseRead<ClimateRecord> read = ReadClimateDatabase();
    std::string reason = read.reason;
    if (read.ok && (chosen >= static_cast<int>(read.records.size()) ||
                    ListLine(read.records[static_cast<size_t>(chosen)]) != list.List(chosen)))
      reason = "The file has changed since its list was shown.";
    if (!reason.empty()) {
      ShowError(ctx.app, DatabaseErrorMessage(kClimateDatabaseFile, reason));
      return ShowIfAvailable(ctx, kCaller);
    }
    const ClimateRecord& r = read.records[static_cast<size_t>(chosen)];
    for (int m = 1; m <= data::kMonths; ++m) {
      pd.Climate[1][m] = r.evaporation[static_cast<size_t>(m - 1)];
      pd.Climate[2][m] = r.rainfall[static_cast<size_t>(m - 1)];
    }
    return ShowIfAvailable(ctx, kCaller);
  });

  w->OnClick("Command2", [&ctx](forms::Control&) { return ShowIfAvailable(ctx, kCaller); });
  return w;
}

}  // namespace screens
