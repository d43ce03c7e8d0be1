// SKETRAN writing PNG frames: the shipped example run, frame by frame, in the
// order of the plots, checked by pixels (decoded with netpbm's pngtopnm).

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/ppm_image.h"
#include "e2e/sketran_demo.h"
#include "e2e/tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The frames a run wrote into `out`, in file-name order.
std::vector<std::string> Frames(const std::string& dir, const std::string& args, int* status) {
  const std::string out = dir + "/out" + std::to_string(std::rand());
  RunCommand("cd " + dir + " && " + kSketran + " --png " + out + " " + args + " </dev/null",
             status);
  return FilesIn(out);
}

constexpr Rgb kBlue{0, 0, 170}, kRed{170, 0, 0}, kLightGrey{170, 170, 170}, kDarkGrey{85, 85, 85};

TEST(SketranPngTest, OneFramePerReturnInTheOrderOfThePlots) {
  const std::string dir = DemoFolder();
  int status = -1;
  const auto all = Frames(dir, "DEMO", &status);
  EXPECT_EQ(status, 0);
  // Six print times, three passes of each profile file, one history.
  ASSERT_EQ(all.size(), 37u);
  EXPECT_EQ(fs::path(all[0]).filename(), "DEMO-0001.png");
  EXPECT_EQ(fs::path(all[36]).filename(), "DEMO-0037.png");

  const auto c = Frames(dir, "DEMO /C", &status);
  const auto d = Frames(dir, "DEMO.skd -d", &status);
  const auto e = Frames(dir, "DEMO /E", &status);
  ASSERT_EQ(c.size(), 18u);
  ASSERT_EQ(d.size(), 18u);
  ASSERT_EQ(e.size(), 1u);
  for (std::size_t i = 0; i < 18; ++i) {
    EXPECT_EQ(ReadFile(all[i]), ReadFile(c[i])) << i;
    EXPECT_EQ(ReadFile(all[18 + i]), ReadFile(d[i])) << i;
  }
  EXPECT_EQ(ReadFile(all[36]), ReadFile(e[0]));
  fs::remove_all(dir);
}

TEST(SketranPngTest, FramesByPixels) {
  const std::string dir = DemoFolder();
  int status = -1;
  const auto frames = Frames(dir, "DEMO", &status);
  ASSERT_EQ(frames.size(), 37u);

  // First foundation frame: grey window, dark data box, one blue curve, red
  // lines at the levels 3.0 and 5.5 across the box.
  const Image first = DecodePng(frames[0]);
  ASSERT_EQ(first.width, 640);
  ASSERT_EQ(first.height, 480);
  EXPECT_EQ(first.At(2, 2), kLightGrey);
  EXPECT_EQ(first.At(500, 400), kDarkGrey);
  EXPECT_GT(first.Count(kBlue), 1000);
  EXPECT_GT(first.Count(kRed), 2 * 400);
  EXPECT_EQ(first.Count(Rgb{0, 170, 0}), 0);  // no second (green) curve yet

  // The 150-day block follows on the same frame in green.
  const Image second = DecodePng(frames[1]);
  EXPECT_GT(second.Count(Rgb{0, 170, 0}), 200);

  // The history frame has no level lines.
  const Image history = DecodePng(frames[36]);
  EXPECT_EQ(history.Count(kRed), 0);
  EXPECT_GT(history.Count(kBlue), 1000);
  fs::remove_all(dir);
}

TEST(SketranPngTest, PngSizeOption) {
  const std::string dir = DemoFolder();
  int status = -1;
  const auto frames = Frames(dir, "--size 800x600 DEMO /E", &status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(frames.size(), 1u);
  const Image image = DecodePng(frames[0]);
  EXPECT_EQ(image.width, 800);
  EXPECT_EQ(image.height, 600);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace e2e
