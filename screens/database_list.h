#pragma once
// What the database list screens share: the list filled from a database
// file, Continue that copies the chosen record into the problem, and Cancel,
// both back to the screen that called the list. Each screen keeps its own
// table of controls (List1, Command1 Continue, Command2 Cancel), its reader,
// its list line and what it takes from a record.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control_kinds.h"
#include "forms/window.h"
#include "screens/app_context.h"
#include "screens/climate_database.h"
#include "screens/messages.h"

namespace screens {

template <typename Record>
struct DatabaseList {
  const char* caller = "";  // shown again after Continue, Cancel or a refusal
  const char* file = "";    // named in the messages
  std::function<DatabaseRead<Record>()> read;
  std::function<std::string(const Record&)> line;  // the record's line in List1
  std::function<void(const Record&)> take;         // the chosen record into the problem
  // Continue's read, far enough for record `chosen`; empty: `read`.
  std::function<DatabaseRead<Record>(int chosen)> readChosen = {};
  // The "ERROR!!" text of a read that failed; empty: DatabaseErrorMessage of its reason.
  std::function<std::string(const DatabaseRead<Record>&)> message = {};
  // A key on the list with the highlighted record; empty: none of its own.
  std::function<void(const Record&, forms::KeyArgs&)> key = {};
};

template <typename Record>
void WireDatabaseList(AppContext& ctx, forms::Window& window, DatabaseList<Record> list) {
  // A file that cannot be listed is reported and the caller shown again unchanged.
  auto failure = [list](const DatabaseRead<Record>& read) {
    return list.message ? list.message(read)
                        : DatabaseErrorMessage(list.file, read.status.message());
  };
  // The records listed, for the list's own key.
  auto listed = std::make_shared<std::vector<Record>>();
  window.OnLoad([&ctx, list, failure, listed](forms::Window& self) {
    DatabaseRead<Record> read = list.read();
    if (!read.ok()) {
      ShowError(ctx.app, failure(read));
      return forms::Next::Show(list.caller);
    }
    forms::ListControl& box = self.Get<forms::ListControl>("List1");
    for (const Record& r : read.records) box.AddItem(list.line(r));
    box.SetListIndex(0);
    *listed = std::move(read.records);
    return forms::Next::Stay();
  });
  forms::Window* win = &window;
  if (list.key) {
    window.OnKeyDown("List1", [list, listed, win](forms::Control&, forms::KeyArgs& key) {
      const int k = win->Get<forms::ListControl>("List1").ListIndex();
      if (k >= 0 && k < static_cast<int>(listed->size())) list.key((*listed)[k], key);
      return forms::Next::Stay();
    });
  }

  // The chosen record is read again and taken only when it was read whole and
  // is still the one listed; otherwise the problem stays as it was.
  window.OnClick("Command1", [&ctx, win, list, failure](forms::Control&) {
    const forms::ListControl& box = win->Get<forms::ListControl>("List1");
    const int chosen = box.ListIndex();
    if (chosen < 0) return forms::Next::Show(list.caller);  // nothing chosen: nothing to copy
    DatabaseRead<Record> read = list.readChosen ? list.readChosen(chosen) : list.read();
    if (!read.ok()) {
      ShowError(ctx.app, failure(read));
      return forms::Next::Show(list.caller);
    }
    if (chosen >= static_cast<int>(read.records.size()) ||
        list.line(read.records[static_cast<size_t>(chosen)]) != box.List(chosen)) {
      ShowError(ctx.app,
                DatabaseErrorMessage(list.file, "The file has changed since its list was shown."));
      return forms::Next::Show(list.caller);
    }
    list.take(read.records[static_cast<size_t>(chosen)]);
    return forms::Next::Show(list.caller);
  });

  window.OnClick("Command2", [list](forms::Control&) { return forms::Next::Show(list.caller); });
}

}  // namespace screens
