/*
 * Turns a table of boxes into the checks, store and undo of a screen and hangs them on its
 * buttons. TableScreen attaches the key filters and the Load and abandon handlers, then returns
 * the rules from TableRules; the screen adds `next`, `menu` and the like before handing them to
 * WireStandardButtons. A click on Continue then runs checks, store and navigation in that order
 * and stops at the first step that refuses.
 */
#include "screens/standard_buttons.h"

#include "screens/key_filter.h"
#include "screens/messages.h"

namespace screens {

// Each rule holds its own shared pointer, so the table lives as long as the rules do.
ScreenRules TableRules(std::shared_ptr<const BoxTable> table) {
  ScreenRules rules;
  // The screen's own checks keep their messages; a box whose text passes
  // them but is not one number ("1.41.8" taken as 1.41) is refused after.
  rules.checks = [table] {
    if (Failure f = FirstFailure(table->Checks()); f.Failed()) return f;
    return table->NotOneNumber();
  };
  rules.menuChecks = [table] {
    if (Failure f = MenuFailure(table->Checks()); f.Failed()) return f;
    return table->NotOneNumber();
  };
  rules.store = [table] { return table->Store(); };
  rules.undo = [table] { table->Undo(); };
  return rules;
}

ScreenRules TableScreen(forms::Window& window, std::shared_ptr<const BoxTable> table,
                        std::string& keyRestoreText, TableLoad load) {
  for (const auto& [name, filter] : table->Filters())
    AttachKeyFilter(window, name, keyRestoreText, filter);
  window.OnAbandon([table] { table->StoreWhatFits(); });
  window.OnLoad([table, load = std::move(load)](forms::Window& self) {
    if (load.before) {
      if (forms::Next next = load.before(self); !next.IsStay()) return next;
    }
    // An option group or a text always shows what is stored.
    table->Show(load.fill, load.form, !load.when || load.when());
    return forms::Next::Stay();
  });
  // The handlers above captured copies of the pointer, so giving this one away leaves them valid.
  return TableRules(std::move(table));
}

void FocusFailedBox(forms::Window& window, const Failure& failure) {
  if (failure.box.empty()) return;
  if (forms::Control* box = window.Find(failure.box, failure.index); box && box->TakesFocus())
    window.TabTo(*box);
}

std::string MenuName(int16_t restartMode) { return restartMode == 1 ? "Remamenu" : "Mainmenu"; }

void WireStandardButtons(forms::Application& app, forms::Window& window, ScreenRules rules,
                         const ButtonNames& names) {
  // Shared among the click handlers, which run after this function has returned and its parameter
  // is gone.
  auto r = std::make_shared<ScreenRules>(std::move(rules));
  forms::Application* a = &app;
  forms::Window* w = &window;
  auto run = [](const std::function<Failure()>& checks) { return checks ? checks() : Failure{}; };
  // Rules without a `store` count as stored, so the button still leads on.
  auto store = [r] { return !r->store || r->store(); };
  window.OnClick(names.continueButton, [r, a, w, run, store](forms::Control&) {
    Failure failure = run(r->checks);
    if (failure.Failed()) {
      ShowError(*a, failure.message);
      FocusFailedBox(*w, failure);
      return forms::Next::Stay();
    }
    if (!store()) return forms::Next::Stay();
    return r->next ? r->next() : forms::Next::Stay();
  });
  window.OnClick(names.mainMenu, [r, a, w, run, store](forms::Control&) {
    // Unlike Continue, a failure here can still end in leaving: Yes skips the store and goes
    // straight to the navigation.
    Failure failure = run(r->menuChecks ? r->menuChecks : r->checks);
    if (failure.Failed()) {
      if (!AskExitAnyway(*a, failure.message)) {
        FocusFailedBox(*w, failure);
        return forms::Next::Stay();
      }
      auto& leave = r->leaveUnstored ? r->leaveUnstored : r->menu;
      return leave ? leave() : forms::Next::Stay();
    }
    if (!store()) return forms::Next::Stay();
    return r->menu ? r->menu() : forms::Next::Stay();
  });
  window.OnClick(names.undo, [r](forms::Control&) {
    if (r->undo) r->undo();
    return forms::Next::Stay();
  });
  // Tested at wiring, not at the click: `database` must be set before this call, and the handler
  // can then use it unchecked.
  if (r->database) {
    window.OnClick(names.database, [r](forms::Control&) { return r->database(); });
  }
}

}  // namespace screens
