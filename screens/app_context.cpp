#include "screens/app_context.h"

namespace screens {

void RegisterScreen(AppContext& ctx, const std::string& name, ScreenFactory factory) {
  ctx.screens.insert(name);
  AppContext* c = &ctx;
  ctx.app.Register(name,
                   [c, factory = std::move(factory)](forms::Application&) { return factory(*c); });
}

bool ScreenAvailable(const AppContext& ctx, const std::string& name) {
  return ctx.screens.count(name) != 0;
}

forms::Next ShowIfAvailable(AppContext& ctx, const std::string& name) {
  if (ScreenAvailable(ctx, name)) return forms::Next::Show(name);
  ctx.app.MessageBox(kNotAvailableMessage, forms::MsgButtons::kOk, kNotAvailableTitle);
  return forms::Next::Stay();
}

void MarkProblemKept(AppContext& ctx) {
  ctx.kept = std::make_shared<const data::ProblemData>(ctx.problem);
}

bool ProblemChanged(const AppContext& ctx) {
  auto valuesOf = [](const data::ProblemData* pd) {
    auto values =
        pd ? std::make_unique<data::ProblemData>(*pd) : std::make_unique<data::ProblemData>();
    values->RestartMode = values->DialogMode = values->CurrentItem = 0;
    values->DataFileName.clear();
    values->KeyRestoreText.clear();
    return values;
  };
  return *valuesOf(&ctx.problem) != *valuesOf(ctx.kept.get());
}

int SelectedOption(forms::Window& window, const std::string& name, int count) {
  for (int i = 0; i < count; ++i) {
    forms::Control* c = window.Find(name, i);
    if (c && c->Value()) return i;
  }
  return -1;
}

}  // namespace screens
