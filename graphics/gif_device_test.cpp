#include "graphics/gif_device.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/sample_frame.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;

const std::string kFonts = std::string(KV_SOURCE_DIR) + "/examples/*.FON";

// A GIF as giflib reads it: every frame composed over the one before (the
// frames are left in place), with the delays and the rectangles stored.
struct Decoded {
  bool ok = false;
  bool loops = false;
  std::vector<Rgb> palette;
  std::vector<Framebuffer> frames;
  std::vector<int> delays;  // hundredths of a second
  std::vector<int> areas;   // pixels of each stored rectangle
};

Decoded Decode(const std::string& path) {
  Decoded d;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return d;
  if (DGifSlurp(gif) != GIF_OK || !gif->SColorMap) {
    DGifCloseFile(gif, &error);
    return d;
  }
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    d.palette.push_back({c.Red, c.Green, c.Blue});
  }
  Framebuffer canvas(gif->SWidth, gif->SHeight);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        d.loops = true;
      }
    }
    const GifImageDesc& desc = image.ImageDesc;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        canvas.pixels[static_cast<size_t>(desc.Top + y) * canvas.width + desc.Left + x] =
            image.RasterBits[static_cast<size_t>(y) * desc.Width + x];
      }
    }
    d.frames.push_back(canvas);
    GraphicsControlBlock control;
    DGifSavedExtensionToGCB(gif, i, &control);
    d.delays.push_back(control.DelayTime);
    d.areas.push_back(desc.Width * desc.Height);
  }
  DGifCloseFile(gif, &error);
  d.ok = true;
  return d;
}

class GifDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kv_gif_" + std::to_string(getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Draws `frames` frames through the memory device and the GIF at once.
  std::vector<Framebuffer> Run(const std::string& gif, int delayMs,
                               const std::vector<std::function<void(Graphics&)>>& frames) {
    DeviceOptions o(DeviceOptions::Kind::kMemory, "", 320, 200);
    o.gifFile = gif;
    o.delayMs = delayMs;
    Graphics g(o);
    EXPECT_TRUE(g.EnterGraphicsMode()) << g.Failure().message();
    EXPECT_GE(g.RegisterFonts(kFonts), 0);
    for (const auto& draw : frames) {
      draw(g);
      g.PresentFrame();
    }
    g.LeaveGraphicsMode();
    EXPECT_TRUE(g.Failure().ok()) << g.Failure().message();
    return g.PresentedFrames();
  }
  fs::path dir_;
};

// The GIF decodes to exactly the frames drawn, pixel for pixel; each frame
// after the first stores only the rectangle that changed; every frame shows
// for the delay, the last longer; the animation loops; the palette is the
// 16 colours.
TEST_F(GifDeviceTest, DecodesToTheFramesDrawn) {
  const std::string path = (dir_ / "deep" / "run.gif").string();  // folders made
  auto addCurve = [](Graphics& g) {
    g.SetWindow(false, 0, 0, 319, 199);  // pixels
    g.SetColor(12);
    g.MoveTo(5, 5);
    g.LineTo(60, 40);
  };
  const std::vector<Framebuffer> drawn = Run(
      path, 120,
      {[](Graphics& g) { DrawSampleFrame(g, 1); }, addCurve, [](Graphics&) {},  // nothing changed
       [](Graphics& g) { DrawSampleFrame(g, 3); },
       [](Graphics& g) {
         g.ClearScreen();
         g.SetColor(20);  // drawn as 15
         g.Rectangle(true, 0, 0, 319, 199);
       }});
  ASSERT_EQ(drawn.size(), 5u);
  const Decoded d = Decode(path);
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.frames.size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(d.frames[i].pixels, drawn[i].pixels) << "frame " << i + 1;
  }
  EXPECT_EQ(d.areas[0], 320 * 200);
  EXPECT_EQ(d.areas[1], 56 * 36);  // the new line's box
  EXPECT_EQ(d.areas[2], 1);
  EXPECT_EQ(d.delays, (std::vector<int>{12, 12, 12, 12, GifDevice::LastCentiseconds(120)}));
  EXPECT_GT(d.delays.back(), 12);
  EXPECT_TRUE(d.loops);
  ASSERT_EQ(d.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(d.palette[i].r, kPalette[i].r);
    EXPECT_EQ(d.palette[i].g, kPalette[i].g);
    EXPECT_EQ(d.palette[i].b, kPalette[i].b);
  }
  EXPECT_FALSE(fs::exists(path + ".part"));
}

// A rerun replaces the file; a run without frames makes none; a folder in
// the way of the file refuses the mode with the path.
TEST_F(GifDeviceTest, RerunsEmptyRunsAndFoldersInTheWay) {
  const std::string path = (dir_ / "run.gif").string();
  Run(path, 500,
      {[](Graphics& g) { DrawSampleFrame(g, 1); }, [](Graphics& g) { g.ClearScreen(); }});
  Run(path, 500, {[](Graphics& g) { DrawSampleFrame(g, 2); }});
  const Decoded d = Decode(path);
  ASSERT_EQ(d.frames.size(), 1u);
  EXPECT_EQ(d.delays[0], GifDevice::LastCentiseconds(500));

  const std::string none = (dir_ / "none.gif").string();
  Run(none, 500, {});
  EXPECT_FALSE(fs::exists(none));
  EXPECT_FALSE(fs::exists(none + ".part"));

  DeviceOptions o(DeviceOptions::Kind::kMemory, "", 32, 32);
  o.gifFile = dir_.string();
  Graphics g(o);
  EXPECT_FALSE(g.EnterGraphicsMode());
  EXPECT_EQ(g.Failure().message(), dir_.string() + ": is a folder");
}

TEST(GifDelayTest, HundredthsOfASecondWithinGifsRange) {
  EXPECT_EQ(GifDevice::Centiseconds(500), 50);
  EXPECT_EQ(GifDevice::Centiseconds(0), 0);
  EXPECT_EQ(GifDevice::Centiseconds(14), 1);
  EXPECT_EQ(GifDevice::Centiseconds(600000), 60000);
  EXPECT_EQ(GifDevice::LastCentiseconds(500), 200);
  EXPECT_EQ(GifDevice::LastCentiseconds(100), 200);  // at least two seconds
  EXPECT_EQ(GifDevice::LastCentiseconds(600000), 65535);
}

}  // namespace
}  // namespace graphics
