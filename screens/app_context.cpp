/*
 * Wraps a screen factory so that the application can call it without knowing the context, and
 * reads an option group by scanning its elements.
 */
#include "screens/app_context.h"

namespace screens {

void RegisterScreen(AppContext& ctx, const std::string& name, ScreenFactory factory) {
  // The registered function keeps this address, so `ctx` must outlive the registration.
  AppContext* c = &ctx;
  ctx.app.Register(name,
                   [c, factory = std::move(factory)](forms::Application&) { return factory(*c); });
}

int SelectedOption(forms::Window& window, const std::string& name, int count) {
  for (int i = 0; i < count; ++i) {
    forms::Control* c = window.Find(name, i);
    if (c && c->Value()) return i;
  }
  return -1;
}

}  // namespace screens
