// The forms model's costs per user action: drawing the whole 80 x 25 screen
// of the busiest screen kind (a maximised table of 90 cells with headings,
// row numbers and buttons), and one key through the routing into a numeric
// box with its key filter.
// bench-links: kv_forms kv_screens kv_data

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "forms/application.h"
#include "forms/virtual_driver.h"
#include "screens/conventions.h"

namespace {

std::unique_ptr<forms::Window> TableWindow(std::string& keyRestoreText) {
  forms::WindowDesign design{
      "Table", "PROPERTIES OF COMPRESSIBLE FOUNDATION MATERIAL No.1", 0, 0, 25, 80, {}};
  const int columns[6] = {4, 15, 26, 43, 54, 65};
  const char* heads[6] = {"Void", "Effective", "Permea-", "Void", "Effective", "Permea-"};
  for (int a = 0; a < 6; ++a) {
    design.controls.push_back(screens::Heading("Head" + std::to_string(a), 1,
                                               columns[a] - (a % 3 == 0 ? 1 : 0), heads[a]));
    design.controls.push_back(screens::TableCell("Text" + std::to_string(a + 1), 0, 4, columns[a]));
  }
  for (int i = 0; i < 15; ++i) {
    design.controls.push_back(screens::RowNumber("Row" + std::to_string(i), 4 + i, 0, i + 1));
    design.controls.push_back(screens::RowNumber("RowR" + std::to_string(i), 4 + i, 39, i + 16));
  }
  design.controls.push_back(screens::ContinueButton(20, 5));
  design.controls.push_back(screens::MainMenuButton(20, 23));
  design.controls.push_back(screens::DatabaseButton(20, 42));
  design.controls.push_back(screens::UndoButton(20, 60));
  auto w = std::make_unique<forms::Window>(design);
  w->Maximise();
  for (int a = 0; a < 6; ++a) {
    std::string name = "Text" + std::to_string(a + 1);
    for (int i = 1; i < 15; ++i) {
      forms::Control& c = w->AddElement(name, i);
      c.Move(4 + i, columns[a]);
      c.SetVisible(true);
    }
    screens::AttachKeyFilter(*w, name, keyRestoreText);
    for (int i = 0; i < 15; ++i)
      screens::ShowValue(
          (*w)(name, i), 1.5 + i,
          a % 3 == 2 ? screens::DisplayForm::kScientific : screens::DisplayForm::kFixed2);
  }
  return w;
}

struct Setup {
  forms::VirtualDriver driver;
  forms::Application app{driver};
  std::string keyRestoreText{screens::kNoError};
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
