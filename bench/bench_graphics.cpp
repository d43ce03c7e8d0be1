// A typical plot frame (filled window, data box, 22 dashed grid lines with
// labels, a 200-point curve with markers, titles) rendered and written as a
// palette PNG, as the PNG device does for every frame.
//
// bench-links: kv_graphics

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "graphics/graphics.h"
#include "graphics/png_writer.h"
#include "graphics/sample_frame.h"

namespace {

// The shipped fonts, found from this file's place in the source tree.
const std::string kFonts =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "*.FON").string();

graphics::DeviceOptions Memory(int w, int h) {
  graphics::DeviceOptions o;
  o.kind = graphics::DeviceOptions::Kind::kMemory;
  o.width = w;
  o.height = h;
  return o;
}

void BM_RenderFrame(benchmark::State& state) {
  graphics::Graphics g(Memory(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  if (!g.EnterGraphicsMode() || g.RegisterFonts(kFonts) < 0) {
    state.SkipWithError("no graphics mode or fonts");
    return;
  }
  for (auto _ : state) {
    graphics::DrawSampleFrame(g);
    benchmark::DoNotOptimize(g.Frame().pixels.data());
  }
}
BENCHMARK(BM_RenderFrame)->Args({640, 480})->Args({1280, 800})->Unit(benchmark::kMicrosecond);

void BM_WritePng(benchmark::State& state) {
  graphics::Graphics g(Memory(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  if (!g.EnterGraphicsMode() || g.RegisterFonts(kFonts) < 0) {
    state.SkipWithError("no graphics mode or fonts");
    return;
  }
  graphics::DrawSampleFrame(g);
  const std::string path =
      (std::filesystem::temp_directory_path() / "kv_bench_graphics.png").string();
  for (auto _ : state) {
    if (const sys::Status written = graphics::WritePng(g.Frame(), path); !written.ok()) {
      state.SkipWithError(written.message().c_str());
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_WritePng)->Args({640, 480})->Args({1280, 800})->Unit(benchmark::kMicrosecond);

// The whole frame through the PNG device: draw, then PresentFrame writes it.
void BM_PngDeviceFrame(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kv_bench_frames";
  graphics::DeviceOptions o;
  o.kind = graphics::DeviceOptions::Kind::kPng;
  o.pngDir = dir.string();
  graphics::Graphics g(o);
  if (!g.EnterGraphicsMode() || g.RegisterFonts(kFonts) < 0) {
    state.SkipWithError("no graphics mode or fonts");
    return;
  }
  g.SetFrameName("bench");
  for (auto _ : state) {
    graphics::DrawSampleFrame(g);
    g.PresentFrame();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PngDeviceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
