#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "graphics/graphics.h"
#include "graphics/png_writer.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;

class PngDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() /
        ("kv_png_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Frames go to DIR/<name>-NNN.png from 001, as palette PNGs that read back
// pixel for pixel, and the program does not wait.
TEST_F(PngDeviceTest, NumberedFramesReadBackExactly) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kPng;
  o.pngDir = dir_.string();  // made when missing
  o.width = 64;
  o.height = 40;
  Graphics g(o);
  g.SetFrameName("sketran");
  ASSERT_TRUE(g.EnterGraphicsMode());
  EXPECT_EQ(g.PixelsAcross(), 64);
  for (int frame = 0; frame < 3; ++frame) {
    g.ClearScreen();
    for (int c = 0; c < 16; ++c) {
      g.SetColor(c + frame);
      g.Rectangle(true, c * 4, 0, c * 4 + 3, 39 - frame);
    }
    EXPECT_FALSE(g.PresentFrame());
    Framebuffer back;
    std::string error;
    char name[32];
    std::snprintf(name, sizeof name, "sketran-%03d.png", frame + 1);
    ASSERT_TRUE(ReadPng((dir_ / name).string(), back, error)) << error;
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 40);
    EXPECT_EQ(back.pixels, g.Frame().pixels) << name;
  }
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".png");  // no temporary file left
  }
  EXPECT_EQ(files, 3);
}

TEST_F(PngDeviceTest, UnusableDirectoryRefusesTheMode) {
  std::ofstream(dir_.string()) << "a file, not a directory";
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kPng;
  o.pngDir = dir_.string();
  Graphics g(o);
  EXPECT_FALSE(g.EnterGraphicsMode());
  o.pngDir = (dir_ / "deeper" / "still").string();
  Graphics g2(o);
  EXPECT_FALSE(g2.EnterGraphicsMode());
  fs::remove(dir_);
}

TEST(PngWriterTest, FailuresAreReported) {
  std::string error;
  EXPECT_FALSE(WritePng(Framebuffer(), "/tmp/never.png", error));
  EXPECT_FALSE(WritePng(Framebuffer(4, 4), "/nonexistent-dir/x.png", error));
  EXPECT_FALSE(error.empty());
  Framebuffer f;
  EXPECT_FALSE(ReadPng("/nonexistent-dir/x.png", f, error));
  const fs::path notPng = fs::temp_directory_path() / "kv_not_a.png";
  std::ofstream(notPng.string()) << "\x89PNG but then nothing";
  EXPECT_FALSE(ReadPng(notPng.string(), f, error));
  fs::remove(notPng);
}

}  // namespace
}  // namespace graphics
