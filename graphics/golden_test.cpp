// Composite frames compared with stored images in graphics/testdata/. On a
// difference the actual frame and a diff image (differing pixels in light
// red on dark grey) are written to <build>/graphics/golden/. To accept a
// deliberate change, run the tests with KV_UPDATE_GOLDEN=1 and commit the
// new images.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "graphics/graphics.h"
#include "graphics/png_writer.h"
#include "graphics/sample_frame.h"
#include "testsupport/status_assert.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;
using testsupport::IsOk;

const std::string kFonts = std::string(KV_SOURCE_DIR) + "/examples/*.FON";

void ExpectMatchesGolden(const Framebuffer& frame, const std::string& name) {
  const fs::path golden = fs::path(KV_SOURCE_DIR) / "graphics" / "testdata" / (name + ".png");
  const char* update = std::getenv("KV_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(IsOk(WritePng(frame, golden.string())));
    return;
  }
  Framebuffer expected;
  ASSERT_TRUE(IsOk(ReadPng(golden.string(), expected))) << " (KV_UPDATE_GOLDEN=1 makes it)";
  if (expected.width == frame.width && expected.height == frame.height &&
      expected.pixels == frame.pixels) {
    return;
  }
  const fs::path out = fs::path(KV_BINARY_DIR) / "graphics" / "golden";
  fs::create_directories(out);
  Framebuffer diff(frame.width, frame.height);
  int differing = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const bool same = frame.At(x, y) == expected.At(x, y);
      differing += same ? 0 : 1;
      diff.pixels[static_cast<size_t>(y) * frame.width + x] = same ? 8 : 12;
    }
  }
  EXPECT_TRUE(IsOk(WritePng(frame, (out / (name + "-actual.png")).string())));
  EXPECT_TRUE(IsOk(WritePng(diff, (out / (name + "-diff.png")).string())));
  ADD_FAILURE() << name << ": " << differing << " pixels differ (size " << frame.width << "x"
                << frame.height << " against " << expected.width << "x" << expected.height
                << "); see " << out.string();
}

Framebuffer Render(int w, int h, const std::function<void(Graphics&)>& draw) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kMemory;
  o.width = w;
  o.height = h;
  Graphics g(o);
  if (!g.EnterGraphicsMode() || g.RegisterFonts(kFonts) != 6) return Framebuffer();
  draw(g);
  return g.Frame();
}

TEST(GoldenTest, SampleChartFrame) {
  ExpectMatchesGolden(Render(640, 480, [](Graphics& g) { DrawSampleFrame(g, 3); }),
                      "chart_640x480");
}

TEST(GoldenTest, SmallModeSameDrawing) {
  ExpectMatchesGolden(Render(320, 200, [](Graphics& g) { DrawSampleFrame(g, 1); }),
                      "chart_320x200");
}

// Everything at once on a small frame: all 16 colours, both masks, clipping
// at every edge, the three text sizes and code-page characters.
TEST(GoldenTest, OperationsSampler) {
  ExpectMatchesGolden(
      Render(160, 100,
             [](Graphics& g) {
               g.SetWindow(true, 0, 0, 16, 10);
               for (int c = 0; c < 16; ++c) {
                 g.SetColor(c);
                 g.Rectangle(true, c, 0, c + 1, 1);
               }
               g.SetColor(14);
               g.SetLineStyle(0xF0F0);
               g.MoveTo(-3, -2);
               g.LineTo(19, 12);
               g.SetLineStyle(0xFFFF);
               g.SetColor(10);
               g.Rectangle(false, 12, 6, 20, 14);
               g.SetColor(15);
               const char* sizes[] = {"t'helv'h10w5b", "t'helv'h12w7b", "t'helv'h18w9b"};
               int y = 2;
               for (const char* s : sizes) {
                 g.SelectFont(s);
                 g.MoveToPixel(2, y);
                 g.OutText("Ag 0.5 \xE9\x80\x01");
                 y += 22;
               }
             }),
      "sampler_160x100");
}

}  // namespace
}  // namespace graphics
