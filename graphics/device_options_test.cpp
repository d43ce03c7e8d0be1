#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics.h"

namespace graphics {
namespace {

struct OptionsCase {
  std::vector<std::string> args;
  OptionsResult result;
  std::vector<std::string> left;  // what the program sees afterwards
  DeviceOptions::Kind kind;
  std::string dir;
  int width, height;
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class TakeDeviceOptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(TakeDeviceOptionsTest, TakesOnlyItsOwn) {
  const OptionsCase& c = GetParam();
  std::vector<std::string> storage = c.args;
  storage.insert(storage.begin(), "sketran");
  std::vector<char*> argv;
  for (auto& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  int argc = static_cast<int>(storage.size());
  DeviceOptions o;
  std::string message;
  ASSERT_EQ(TakeDeviceOptions(argc, argv.data(), o, message), c.result) << message;
  if (c.result == OptionsResult::kError) {
    EXPECT_FALSE(message.empty());
    return;
  }
  std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
  EXPECT_EQ(left, c.left);
  EXPECT_EQ(argv[argc], nullptr);
  EXPECT_EQ(o.kind, c.kind);
  EXPECT_EQ(o.pngDir, c.dir);
  EXPECT_EQ(o.width, c.width);
  EXPECT_EQ(o.height, c.height);
}

using K = DeviceOptions::Kind;
using R = OptionsResult;
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeDeviceOptionsTest,
    ::testing::Values(
        OptionsCase{{"RUN1", "/D"}, R::kOk, {"RUN1", "/D"}, K::kTerminal, "", 640, 480},
        OptionsCase{{"--png", "out", "RUN1"}, R::kOk, {"RUN1"}, K::kPng, "out", 640, 480},
        OptionsCase{{"RUN1", "--size=800x600", "--png=o", "/C"},
                    R::kOk,
                    {"RUN1", "/C"},
                    K::kPng,
                    "o",
                    800,
                    600},
        OptionsCase{{"--help"}, R::kHelp, {}, K::kTerminal, "", 640, 480},
        OptionsCase{{"--", "--png", "x"}, R::kOk, {"--png", "x"}, K::kTerminal, "", 640, 480},
        OptionsCase{{"RUN1", "--png"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "640"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "0x480"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "99999999x4"}, R::kError, {}, K::kTerminal, "", 0, 0},
        OptionsCase{{"--size", "-5x480"}, R::kError, {}, K::kTerminal, "", 0, 0}));

TEST(DeviceOptionsHelpTest, NamesEveryOption) {
  const std::string help = DeviceOptionsHelp();
  for (const char* o : {"--png DIR", "--size WxH", "--help", "640x480"}) {
    EXPECT_NE(help.find(o), std::string::npos) << o;
  }
}

}  // namespace
}  // namespace graphics
