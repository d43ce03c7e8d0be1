#include "graphics/kept_background.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/keeping_device_test_support.h"

namespace graphics {
namespace {

RasterOp Fill(int left, int top, int right, int bottom, std::uint8_t colour) {
  RasterOp op;
  op.rect = {left, top, right, bottom};
  op.colour = colour;
  return op;
}

// While the operations match the kept ones nothing is drawn; keeping the
// background then copies its pixels in.
TEST(KeptBackgroundTest, MatchingOperationsAreHeldBackAndTheKeptPixelsCopied) {
  Framebuffer frame(8, 4), drawn(8, 4);
  KeptBackground kept;
  const std::vector<RasterOp> background = {Fill(0, 0, 7, 3, 7), Fill(2, 1, 5, 2, 8)};
  // The first keep asks for backgrounds, the second keeps one.
  for (int i = 0; i < 2; ++i) {
    kept.Cleared(frame);
    for (const RasterOp& op : background) kept.Draw(frame, op);
    kept.Keep(frame);
  }
  for (const RasterOp& op : background) Apply(drawn, op);
  ASSERT_EQ(frame.pixels, drawn.pixels);

  Framebuffer next(8, 4);
  std::fill(next.pixels.begin(), next.pixels.end(), 3);  // the frame before
  kept.Cleared(next);
  for (const RasterOp& op : background) kept.Draw(next, op);
  EXPECT_EQ(next.At(0, 0), 3) << "drawn although held back";
  kept.Keep(next);
  EXPECT_EQ(next.pixels, drawn.pixels);
}

// The plot's background: a fill, a box, a dashed line and a text.
void Background(Graphics& g, double boxRight, int textColour) {
  g.ClearScreen();
  g.SetWindow(true, 0, 0, 10, 10);
  g.SetColor(7);
  g.Rectangle(true, 0, 0, 10, 10);
  g.SetColor(8);
  g.Rectangle(true, 2, 2, boxRight, 8);
  g.SetLineStyle(0xCCCC);
  g.SetColor(15);
  g.MoveTo(2, 5);
  g.LineTo(8, 5);
  g.SetLineStyle(0xFFFF);
  g.MoveToPixel(1, 1);
  g.SetColor(textColour);
  g.OutText("Ab");
}
// A curve piece with a marker, ending at (9, y).
void Curve(Graphics& g, double y) {
  g.SetColor(1);
  g.MoveTo(1, 1);
  g.LineTo(9, y);
  g.Rectangle(false, 4, 4, 6, 6);
}

// One frame: the background (unless piled on the frame before), a curve
// before the keep, the keep, and the curve on top (0: none).
struct FrameSteps {
  bool piled = false;
  double boxRight = 8;
  int textColour = 14;
  double curveBeforeKeep = 0;
  bool keep = true;
  bool readBeforeKeep = false;
  double curve = 0;
};

struct Sequence {
  const char* name;
  std::vector<FrameSteps> frames;
};

void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

class KeptFramesTest : public ::testing::TestWithParam<Sequence> {};

// Drawn on a context that keeps backgrounds and on one that draws every
// frame whole, every frame must come out the same.
TEST_P(KeptFramesTest, EqualFramesDrawnWhole) {
  auto run = [](bool keep) {
    DeviceOptions o;
    o.kind = DeviceOptions::Kind::kMemory;
    o.width = 40;
    o.height = 30;
    o.keepBackgrounds = keep;
    Graphics g(o);
    // A writer holding the last frames makes drawing go on in spare buffers.
    g.AddDevice(std::make_unique<testing::KeepingDevice>(2));
    EXPECT_TRUE(g.EnterGraphicsMode());
    EXPECT_GT(g.RegisterFonts(std::string(KV_SOURCE_DIR) + "/examples/*.fon"), 0);
    EXPECT_EQ(g.SelectFont("t'helv'h10w5b"), 0);
    // A first keep asks for backgrounds: the sequence's first frame is then
    // the first one kept.
    Background(g, 8, 14);
    g.KeepBackground();
    g.PresentFrame();
    for (const FrameSteps& f : GetParam().frames) {
      if (!f.piled) Background(g, f.boxRight, f.textColour);
      if (f.curveBeforeKeep != 0) Curve(g, f.curveBeforeKeep);
      if (f.readBeforeKeep) {
        EXPECT_EQ(g.Frame().At(39, 29), 7);
      }
      if (f.keep) g.KeepBackground();
      if (f.curve != 0) Curve(g, f.curve);
      g.PresentFrame();
    }
    return g.PresentedFrames();
  };
  const auto kept = run(true), whole = run(false);
  ASSERT_EQ(kept.size(), GetParam().frames.size() + 1);
  ASSERT_EQ(whole.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(kept[i].pixels, whole[i].pixels) << "frame " << i + 1;
}

// Fields: piled, box right, text colour, curve before keep, keep, read
// before keep, curve.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeptFramesTest,
    ::testing::Values(
        Sequence{"SameBackground", {{.curve = 9}, {.curve = 3}}},
        // The same pixels from other window coordinates.
        Sequence{"SamePixelsOfAnotherScale", {{.curve = 9}, {.boxRight = 8.01, .curve = 3}}},
        Sequence{"ScaleChangesTheBox",
                 {{.curve = 9}, {.boxRight = 6, .curve = 3}, {.boxRight = 6, .curve = 5}}},
        Sequence{"LastOperationDiffers", {{.curve = 9}, {.textColour = 13, .curve = 3}}},
        // More drawn before the background is kept, or no keep at all.
        Sequence{"LongerBackground", {{}, {.curveBeforeKeep = 2, .curve = 7}, {.curve = 4}}},
        Sequence{"NotKept", {{.curve = 9}, {.keep = false, .curve = 3}}},
        // A frame piled on the one before: no clear in between.
        Sequence{"PiledFrames",
                 {{.curve = 9}, {.piled = true, .keep = false, .curve = 3}, {.curve = 1}}},
        // A frame presented before its background is kept: the next one goes
        // on from the pixels handed over.
        Sequence{"KeptAfterAPresent",
                 {{.keep = false, .curve = 9}, {.piled = true, .curve = 3}, {.curve = 5}}},
        // The frame read while the background is held back.
        Sequence{"ReadWhileHeldBack", {{.curve = 9}, {.readBeforeKeep = true, .curve = 3}}}));

}  // namespace
}  // namespace graphics
