#pragma once
// Helpers of the plotter tests: a plotter on the memory device, pixel
// counting on its frames and whole runs through the SVG files. Only the
// *_test.cpp files include this.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "plotter/plot_context.h"
#include "plotter/sketran.h"

namespace plotter::testing {

// A fresh folder under /tmp that the test works in (the current folder while
// it lives), holding the shipped font; removed afterwards.
class WorkingFolder {
 public:
  explicit WorkingFolder(const char* prefix) : previous_(std::filesystem::current_path()) {
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    std::filesystem::current_path(path_);
    std::filesystem::copy_file(std::string(KV_SOURCE_DIR) + "/examples/HELV.FON", "HELV.FON");
  }
  ~WorkingFolder() {
    std::filesystem::current_path(previous_);
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  bool Made() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::string path_;
};

// Folder whose .fon files the tests register: the shipped font when it is
// there, else the Windows bitmap fonts of the fonts-wine package.
inline std::string TestFontPattern() {
  graphics::Graphics probe(
      graphics::DeviceOptions{graphics::DeviceOptions::Kind::kMemory, "", 8, 8});
  const std::string shipped = std::string(KV_SOURCE_DIR) + "/examples/*.fon";
  if (probe.RegisterFonts(shipped) >= 0) return shipped;
  return "/usr/share/wine/fonts/*.fon";
}

// A plotter drawing on a 640 x 480 memory frame, with fonts registered.
struct MemoryPlotter {
  explicit MemoryPlotter(int width = 640, int height = 480, bool fonts = true,
                         bool keepBackgrounds = true)
      : graphics(Options(width, height, keepBackgrounds)), context{PlotState{}, graphics, in, out} {
    graphics.EnterGraphicsMode();
    context.state.screenMaxX = static_cast<std::int16_t>(width - 1);
    context.state.screenMaxY = static_cast<std::int16_t>(height - 1);
    if (fonts) graphics.RegisterFonts(TestFontPattern());
  }
  static graphics::DeviceOptions Options(int width, int height, bool keepBackgrounds) {
    graphics::DeviceOptions options{graphics::DeviceOptions::Kind::kMemory, "", width, height};
    options.keepBackgrounds = keepBackgrounds;
    return options;
  }

  graphics::Graphics graphics;
  std::istringstream in;
  std::ostringstream out;
  PlotterContext context;
};

struct PixelBox {
  int left, top, right, bottom;  // inclusive
};

inline int CountColour(const graphics::Framebuffer& frame, int colour, PixelBox box) {
  int n = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) n += frame.At(x, y) == colour;
  }
  return n;
}

inline int CountColour(const graphics::Framebuffer& frame, int colour) {
  return CountColour(frame, colour, {0, 0, frame.width - 1, frame.height - 1});
}

// Pixel of a data point on a frame laid out for `range` (the window reaches
// 24 % of the box width and 18 % of its height beyond the box).
struct PixelPoint {
  int x, y;
};
inline PixelPoint ToPixel(const PlotRange& r, const graphics::Framebuffer& frame, double x,
                          double y) {
  const double mx = (r.XMax - r.XMin) * 0.24, my = (r.YMax - r.YMin) * 0.18;
  const double left = r.XMin - mx, right = r.XMax + mx, bottom = r.YMin - my, top = r.YMax + my;
  return {static_cast<int>(std::lround((x - left) / (right - left) * (frame.width - 1))),
          static_cast<int>(std::lround((top - y) / (top - bottom) * (frame.height - 1)))};
}

// A whole SKETRAN run on `arguments` (the first names the run) through a
// width x height memory frame that also writes every frame as SVG into svg/
// (emptied first), the curves going to csv/, as `sketran` says otherwise.
// The run must succeed.
struct SvgRun {
  std::vector<graphics::Framebuffer> frames;  // as presented
  std::vector<std::string> svgs;              // each frame's SVG file, in order
};
inline SvgRun RunThroughSvg(const std::vector<std::string>& arguments, SketranOptions sketran,
                            int width = 640, int height = 480) {
  std::filesystem::remove_all("svg");
  graphics::DeviceOptions options{graphics::DeviceOptions::Kind::kMemory, "", width, height};
  options.svgDir = "svg";
  graphics::Graphics graphics(options);
  std::istringstream in;
  std::ostringstream out;
  std::string failure;
  sketran.csvDir = "csv";
  EXPECT_EQ(RunSketran(arguments, graphics, in, out, sketran, &failure), 0) << failure;
  SvgRun run{graphics.PresentedFrames(), {}};
  for (int n = 1;; ++n) {
    char number[16];
    std::snprintf(number, sizeof number, "-%04d.svg", n);
    std::ifstream file("svg/" + arguments.front() + number, std::ios::binary);
    if (!file) break;
    run.svgs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  return run;
}

}  // namespace plotter::testing
