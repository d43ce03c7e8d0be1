#include "screens/app_context.h"

namespace screens {

void RegisterScreen(AppContext& ctx, const std::string& name, ScreenFactory factory) {
  AppContext* c = &ctx;
  ctx.app.Register(name,
                   [c, factory = std::move(factory)](forms::Application&) { return factory(*c); });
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
