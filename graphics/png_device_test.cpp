#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/png_writer.h"
#include "testsupport/status_assert.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;
using testsupport::IsOk;

class PngDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kv_png_" + std::to_string(getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

// Frames go to DIR/<name>-NNNN.png from 0001, as palette PNGs that read back
// pixel for pixel (each as it was when presented, though the writing goes on
// while the next is drawn), and the program does not wait.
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
  constexpr int kFrames = 40;
  std::vector<Framebuffer> presented;
  for (int frame = 0; frame < kFrames; ++frame) {
    g.ClearScreen();
    for (int c = 0; c < 16; ++c) {
      g.SetColor(c + frame);
      g.Rectangle(true, c * 4, 0, c * 4 + 3, 39 - frame % 40);
    }
    EXPECT_FALSE(g.PresentFrame());
    presented.push_back(g.Frame());
  }
  g.LeaveGraphicsMode();  // every frame handed over is on disk now
  EXPECT_TRUE(g.Failure().ok()) << g.Failure().message();
  for (int frame = 0; frame < kFrames; ++frame) {
    Framebuffer back;
    char name[32];
    std::snprintf(name, sizeof name, "sketran-%04d.png", frame + 1);
    ASSERT_TRUE(IsOk(ReadPng((dir_ / name).string(), back)));
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 40);
    EXPECT_EQ(back.pixels, presented[static_cast<std::size_t>(frame)].pixels) << name;
  }
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir_)) {
    ++files;
    EXPECT_EQ(e.path().extension(), ".png");  // no temporary file left
  }
  EXPECT_EQ(files, kFrames);
}

// A folder that cannot be used refuses the mode with the path and the
// reason; missing folders, nested ones too, are made.
TEST_F(PngDeviceTest, UnusableFolderRefusesTheModeNestedFoldersAreMade) {
  std::ofstream(dir_.string()) << "a file, not a directory";
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kPng;
  o.pngDir = (dir_ / "frames").string();
  Graphics g(o);
  EXPECT_FALSE(g.EnterGraphicsMode());
  EXPECT_EQ(g.Failure().message(), dir_.string() + ": not a folder");
  fs::remove(dir_);

  o.pngDir = (dir_ / "deeper" / "still").string();
  Graphics g2(o);
  EXPECT_TRUE(g2.EnterGraphicsMode());
  EXPECT_TRUE(g2.Failure().ok());
  EXPECT_TRUE(fs::is_directory(o.pngDir));
}

// A frame that cannot be written ends the presenting: it is reported at the
// next frame (it is written while that one is drawn) or at the end, naming
// the frame's file, and no later frame is written.
TEST_F(PngDeviceTest, AFrameThatCannotBeWrittenStopsThePresenting) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kPng;
  o.pngDir = dir_.string();
  o.width = o.height = 16;
  for (bool more : {true, false}) {
    fs::remove_all(dir_);
    Graphics g(o);
    g.SetFrameName("run");
    ASSERT_TRUE(g.EnterGraphicsMode());
    fs::create_directory(dir_ / "run-0001.png");  // in the way of the rename
    EXPECT_FALSE(g.PresentFrame());
    if (more) {
      EXPECT_FALSE(g.PresentFrame());
      EXPECT_FALSE(g.PresentFrame());
    }
    g.LeaveGraphicsMode();
    EXPECT_EQ(g.Failure().message(), (dir_ / "run-0001.png").string() + ": is a folder");
    EXPECT_LE(g.FramesPresented(), 2);
    EXPECT_FALSE(fs::exists(dir_ / "run-0002.png"));
  }
}

// The vector record is kept only where a device draws from it: the SVG
// frames of a run beside PNG frames still hold every line and text.
TEST_F(PngDeviceTest, SvgBesidePngStillGetsTheVectorRecord) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kPng;
  o.pngDir = (dir_ / "png").string();
  o.svgDir = (dir_ / "svg").string();
  o.width = 64;
  o.height = 40;
  Graphics g(o);
  g.SetFrameName("run");
  ASSERT_TRUE(g.EnterGraphicsMode());
  g.SetColor(4);
  g.MoveTo(2, 2);
  g.LineTo(60, 30);
  g.PresentFrame();
  g.LeaveGraphicsMode();
  ASSERT_TRUE(g.Failure().ok()) << g.Failure().message();
  std::ifstream svg(dir_ / "svg" / "run-0001.svg");
  const std::string text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<line"), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(dir_ / "png" / "run-0001.png"));
}

TEST(PngWriterTest, FailuresAreReported) {
  const sys::Status empty = WritePng(Framebuffer(), "/tmp/never.png");
  EXPECT_TRUE(empty.Is(sys::Code::kInvalidArgument));
  EXPECT_EQ(empty.message(), "/tmp/never.png: empty frame");
  const std::string missing = "/nonexistent-dir/x.png";
  const sys::Status unwritable = WritePng(Framebuffer(4, 4), missing);
  EXPECT_TRUE(unwritable.Is(sys::Code::kIOError));
  EXPECT_EQ(unwritable.message(), missing + ": " + std::strerror(ENOENT));
  Framebuffer f;
  const sys::Status unopened = ReadPng(missing, f);
  EXPECT_EQ(unopened.error(), ENOENT);
  EXPECT_EQ(unopened.message(), missing + ": " + std::strerror(ENOENT));
  const fs::path notPng = fs::temp_directory_path() / "kv_not_a.png";
  std::ofstream(notPng.string()) << "\x89PNG but then nothing";
  const sys::Status unread = ReadPng(notPng.string(), f);
  EXPECT_TRUE(unread.Is(sys::Code::kCorruption));
  EXPECT_EQ(unread.message().rfind(notPng.string() + ": ", 0), 0u) << unread.message();
  fs::remove(notPng);
}

}  // namespace
}  // namespace graphics
