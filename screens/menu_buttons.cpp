/*
 * Connects a menu window's load, Continue and exit events to their actions and supplies the
 * restart action. On Continue the caller's action decides the next step, and the window is touched
 * again only when that step is to stay.
 */
#include "screens/menu_buttons.h"

#include <utility>

#include "screens/messages.h"
#include "screens/shell_or_quit.h"

namespace screens {

void WireMenu(AppContext& ctx, forms::Window& window, int items, const std::string& exitButton,
              std::function<std::string()> caption, std::function<forms::Next()> perform) {
  window.OnLoad([caption = std::move(caption)](forms::Window& self) {
    self.SetCaption(caption());
    return forms::Next::Stay();
  });

  // The click handler keeps this pointer, so the window must stay at the same address for as long
  // as the handler can run.
  forms::Window* win = &window;
  window.OnClick("Command1", [win, items, perform = std::move(perform)](forms::Control&) {
    forms::Next next = perform();
    if (next.IsStay()) {
      int item = SelectedOption(*win, "Option1", items);
      // A negative index is skipped, so no control is looked up with it.
      if (item >= 0) (*win)("Option1", item).SetFocus();
    }
    return next;
  });

  window.OnClick(exitButton, [&ctx](forms::Control&) { return AskToQuit(ctx); });
}

std::string RestartQuestion() {
  return Lines("Are you sure you want to restart?.", "(Your changes have not been saved)");
}

forms::Next RestartProgram(AppContext& ctx) {
  if (ProblemChanged(ctx) && ctx.app.MessageBox(RestartQuestion(), forms::MsgButtons::kYesNo,
                                                std::string(kErrorTitle)) != forms::MsgResult::kYes)
    return forms::Next::Stay();
  return forms::Next::Show("Vardelo");
}

}  // namespace screens
