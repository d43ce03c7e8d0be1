#include "screens/fdesload.h"

#include "screens/climate_database.h"
#include "screens/conventions.h"

namespace screens {
namespace {

using forms::Label;
using forms::Next;

constexpr const char* kCaller = "Desication";

std::string ListLine(const DesiccationRecord& r) {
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
  forms::Window& win = *w;
  data::ProblemData& pd = ctx.problem;

  // A file that cannot be listed is reported and the caller shown again unchanged.
  w->OnLoad([&ctx](forms::Window& self) {
    DatabaseRead<DesiccationRecord> read = ReadDesiccationDatabase();
    if (!read.ok) {
      ShowError(ctx.app, DatabaseErrorMessage(kDesiccationDatabaseFile, read.reason));
      return ShowIfAvailable(ctx, kCaller);
    }
    forms::Control& list = self("List1");
    for (const DesiccationRecord& r : read.records) list.AddItem(ListLine(r));
    list.SetListIndex(0);
    return Next::Stay();
  });

  // The chosen record is read again and taken only when it was read whole and
  // is still the one listed; otherwise the three values stay as they were.
  w->OnClick("Command1", [&ctx, &pd, &win](forms::Control&) {
    const forms::Control& list = win("List1");
    const int chosen = list.ListIndex();
    if (chosen < 0) return ShowIfAvailable(ctx, kCaller);  // nothing chosen: nothing to copy
    DatabaseRead<DesiccationRecord> read = ReadDesiccationDatabase();
    std::string reason = read.reason;
    if (read.ok && (chosen >= static_cast<int>(read.records.size()) ||
                    ListLine(read.records[static_cast<size_t>(chosen)]) != list.List(chosen)))
      reason = "The file has changed since its list was shown.";
    if (!reason.empty()) {
      ShowError(ctx.app, DatabaseErrorMessage(kDesiccationDatabaseFile, reason));
      return ShowIfAvailable(ctx, kCaller);
    }
    const DesiccationRecord& r = read.records[static_cast<size_t>(chosen)];
    pd.DesiccationLimit = r.desiccationLimit;
    pd.ShrinkageLimit = r.shrinkageLimit;
    pd.MaxDryingDepth = r.maxDryingDepth;
    return ShowIfAvailable(ctx, kCaller);
  });

  w->OnClick("Command2", [&ctx](forms::Control&) { return ShowIfAvailable(ctx, kCaller); });
  return w;
}

}  // namespace screens
