// The forms model's costs per user action: drawing the whole 80 x 25 screen
// of the busiest screen kind (a maximised table of 90 cells with headings,
// row numbers and buttons), and one key through the routing into a numeric
// box with its key filter.
// bench-links: kv_forms

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/application.h"
#include "forms/virtual_driver.h"

namespace {

using forms::Button;
using forms::Label;

// A numeric box's key filter as the screens have it: key-down keeps the text
// when the code is refused, key-up puts it back.
void AttachFilter(forms::Window& w, const std::string& name, std::string& saved) {
  w.OnKeyDown(name, [&saved](forms::Control& box, forms::KeyArgs& key) {
    bool ok = (key.code >= '0' && key.code <= '9') || key.code == forms::kKeyBackspace ||
              key.code == forms::kKeyInsert || key.code == forms::kKeyDelete;
    saved = ok ? "NO ERROR" : box.Text();
    return forms::Next::Stay();
  });
  w.OnKeyUp(name, [&saved](forms::Control& box, forms::KeyArgs&) {
    if (saved != "NO ERROR") box.SetText(saved);
    return forms::Next::Stay();
  });
}

std::unique_ptr<forms::Window> TableWindow(std::string& keyRestoreText) {
  forms::WindowDesign design{
      "Table", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1", 0, 0, 25, 80, {}};
  const int columns[6] = {4, 15, 26, 43, 54, 65};
  const char* heads[6] = {"Void", "Effective", "Permea-", "Void", "Effective", "Permea-"};
  for (int a = 0; a < 6; ++a) {
    design.controls.push_back(
        Label("Head" + std::to_string(a), 1, columns[a], 1, 11, heads[a]).Blue().Centred());
    design.controls.push_back(
        forms::TextBox("Text" + std::to_string(a + 1), 4, columns[a], 1, 11).Element(0));
  }
  for (int i = 0; i < 30; ++i) {
    design.controls.push_back(
        Label("Row" + std::to_string(i), 4 + i % 15, i < 15 ? 0 : 39, 1, 3, std::to_string(i + 1))
            .Blue()
            .RightAligned());
  }
  design.controls.push_back(Button("Command1", 20, 5, 3, 12, "&Continue").Default());
  design.controls.push_back(Button("Command2", 20, 23, 3, 13, "&Main Menu").Cancel());
  design.controls.push_back(Button("Command4", 20, 42, 3, 12, "&Database"));
  design.controls.push_back(Button("Command3", 20, 60, 3, 12, "&Undo"));
  auto w = std::make_unique<forms::Window>(design);
  w->Maximise();
  for (int a = 0; a < 6; ++a) {
    std::string name = "Text" + std::to_string(a + 1);
    for (int i = 1; i < 15; ++i) {
      forms::Control& c = w->AddElement(name, i);
      c.Move(4 + i, columns[a]);
      c.SetVisible(true);
    }
    AttachFilter(*w, name, keyRestoreText);
    for (int i = 0; i < 15; ++i)
      (*w)(name, i).SetText(a % 3 == 2 ? "1.500E-07" : std::to_string(i) + ".50");
  }
  return w;
}

struct Setup {
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText = "NO ERROR";
  Setup() {
    app.Register("Table", [this](forms::Application&) { return TableWindow(keyRestoreText); });
    app.Start("Table");
  }
};

void BM_FullRepaint(benchmark::State& state) {
  Setup s;
  for (auto _ : state) {
    s.app.Render();
    benchmark::DoNotOptimize(s.driver.Screen().At(24, 79));
  }
}
BENCHMARK(BM_FullRepaint);

// A digit and a rejected letter (typed, then taken back by the key-up) in
// turn, so the text stays short.
void BM_OneKey(benchmark::State& state) {
  Setup s;
  forms::Window& w = *s.app.Active();
  const forms::Key keys[2] = {forms::KeyForChar('7'), forms::NamedKey(forms::kKeyBackspace)};
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(w.HandleKey(keys[k]));
    k ^= 1;
  }
}
BENCHMARK(BM_OneKey);

void BM_RejectedKey(benchmark::State& state) {
  Setup s;
  forms::Window& w = *s.app.Active();
  const forms::Key key = forms::KeyForChar('a');
  for (auto _ : state) benchmark::DoNotOptimize(w.HandleKey(key));
}
BENCHMARK(BM_RejectedKey);

// What the user waits for: one key, then the screen drawn again.
void BM_KeyAndRepaint(benchmark::State& state) {
  Setup s;
  forms::Window& w = *s.app.Active();
  const forms::Key keys[2] = {forms::KeyForChar('7'), forms::NamedKey(forms::kKeyBackspace)};
  int k = 0;
  for (auto _ : state) {
    w.HandleKey(keys[k]);
    s.app.Render();
    k ^= 1;
  }
}
BENCHMARK(BM_KeyAndRepaint);

}  // namespace
