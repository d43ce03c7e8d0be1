/*
 * Runs the library's public drawing calls on an in-memory device and compares the resulting frame,
 * written out as rows of text, with rows given by hand. The line, rectangle and window cases share
 * one test body that makes a fresh 12 x 6 context for each, so no colour, line style or window
 * carries over from one to the next. The remaining tests cover presented frames and the buffers
 * they travel in, then text drawn with a font file from the source tree. In each test the graphics
 * mode is entered before anything is drawn, and a font is registered before its selection can
 * succeed.
 */
#include "graphics/graphics.h"

#include "graphics/font_registry.h"
#include "graphics/keeping_device_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace graphics {
namespace {

// The frame as rows of hex digits, '.' for colour 0: pixel-exact and easy to
// read in a failure message.
std::string Picture(const Framebuffer& f) {
  std::string s;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      const int c = f.At(x, y);
      // The colour indexes a string of 16 digits, so it must lie in 0 to 15; colour 10, for
      // instance, shows as A.
      s += c == 0 ? '.' : "0123456789ABCDEF"[c];
    }
    s += '\n';
  }
  return s;
}

// Ends each row with a newline, the last one too, just as Picture does; the two strings can only
// be equal if the number and length of the rows agree as well.
std::string Rows(std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* r : rows) s += std::string(r) + "\n";
  return s;
}

// Graphics cannot be copied, so the object is built directly in the return statement; a named
// local returned from here would not compile. The mode is not entered yet: the caller may add
// devices first and must then call EnterGraphicsMode.
Graphics MemoryGraphics(int w, int h) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kMemory;
  o.width = w;
  o.height = h;
  return Graphics(o);
}

// One drawing and the frame it must give. `draw` gets a context already in graphics mode, and
// `expected` needs six rows of twelve characters to match the frame of the test body.
struct DrawCase {
  const char* name;
  std::function<void(Graphics&)> draw;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DrawCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

// A 12 x 6 frame, default window (pixels, y downward), colour 15 unless set.
class DrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawTest, PixelExact) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kMemory;
  o.width = 12;
  o.height = 6;
  Graphics g(o);
  // An assertion rather than an expectation: without a mode there is no frame to draw on, so the
  // case ends here.
  ASSERT_TRUE(g.EnterGraphicsMode());
  GetParam().draw(g);
  EXPECT_EQ(Picture(g.Frame()), GetParam().expected) << GetParam().name;
}

// No name generator is passed, so GoogleTest numbers the cases (Lines/DrawTest.PixelExact/0 and so
// on) and the names in the cases may hold spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, DrawTest,
    ::testing::Values(DrawCase{"horizontal solid",
                               [](Graphics& g) {
                                 g.SetColor(1);
                                 g.MoveTo(1, 2);
                                 // Both end points are drawn: columns 1 to 10 make ten pixels, not
                                 // nine.
                                 g.LineTo(10, 2);
                               },
                               Rows({"............", "............", ".1111111111.", "............",
                                     "............", "............"})},
                      DrawCase{"horizontal dashed starts with the mask's high bits",
                               [](Graphics& g) {
                                 // 0xF0F0 is four bits set, four clear, twice over, so columns 0
                                 // to 3 and 8 to 11 are drawn.
                                 g.SetLineStyle(0xF0F0);
                                 g.MoveTo(0, 0);
                                 g.LineTo(11, 0);
                                 // 0xCCCC is two on, two off. Counted from column 11 leftward this
                                 // draws 11, 10, 7, 6, 3 and 2; counted from the left it would
                                 // draw 0 and 1 instead.
                                 g.SetLineStyle(0xCCCC);
                                 g.MoveTo(
                                     11,
                                     1);  // drawn right to left: the pattern starts at the start
                                 g.LineTo(0, 1);
                               },
                               Rows({"FFFF....FFFF", "..FF..FF..FF", "............", "............",
                                     "............", "............"})},
                      DrawCase{"vertical dashed",
                               [](Graphics& g) {
                                 // The top four bits of 0xA000 are 1010 and the rest are clear, so
                                 // on six rows only rows 0 and 2 are drawn.
                                 g.SetLineStyle(0xA000);
                                 g.MoveTo(3, 0);
                                 g.LineTo(3, 5);
                               },
                               Rows({"...F........", "............", "...F........", "............",
                                     "............", "............"})},
                      DrawCase{"diagonal and shallow slope",
                               [](Graphics& g) {
                                 g.MoveTo(0, 0);
                                 g.LineTo(5, 5);
                                 g.SetColor(2);
                                 g.MoveTo(6, 0);
                                 // Two rows down over five columns is 0.4 a column: the exact
                                 // heights 0, 0.4, 0.8, 1.2, 1.6 and 2 round to rows 0, 0, 1, 1,
                                 // 2, 2.
                                 g.LineTo(11, 2);
                               },
                               Rows({"F.....22....", ".F......22..", "..F.......22", "...F........",
                                     "....F.......", ".....F......"})},
                      DrawCase{"clipped line keeps its slope and dash phase",
                               [](Graphics& g) {
                                 g.SetLineStyle(0xF0F0);
                                 g.MoveTo(-4,
                                          3);  // four pixels off screen: the first dash is hidden
                                 // Columns -4 to -1 use up the first dash and 0 to 3 the gap, so
                                 // the second dash shows at 4 to 7. A pattern started at the
                                 // screen edge would put it at 0 to 3.
                                 g.LineTo(20, 3);
                                 // Through the corner: pixel (0, 0) is the line's 101st,
                                 // in the second gap of the pattern.
                                 g.MoveTo(-100, -100);
                                 // Counting steps from 0, pixels (0, 0) to (3, 3) are steps 100 to
                                 // 103, which modulo 16 fall on the clear bits 4 to 7. Pixel (4,
                                 // 4) is step 104, remainder 8, where a dash begins, so only (4,
                                 // 4) and (5, 5) show.
                                 g.LineTo(100, 100);
                               },
                               Rows({"............", "............", "............", "....FFFF....",
                                     "....F.......", ".....F......"})},
                      DrawCase{"a line far outside draws nothing",
                               [](Graphics& g) {
                                 // Such coordinates do not fit an int, so they have to be clipped
                                 // as floating-point numbers before any conversion to pixels.
                                 g.MoveTo(-1e300, 50);
                                 g.LineTo(1e300, 50);
                                 g.MoveTo(0, 0);
                                 // The division gives a NaN. The line starts on a visible pixel,
                                 // yet none of it may be drawn, not even that first pixel.
                                 g.LineTo(0.0 / 0.0, 3);
                               },
                               Rows({"............", "............", "............", "............",
                                     "............", "............"})}));

INSTANTIATE_TEST_SUITE_P(
    Rectangles, DrawTest,
    ::testing::Values(DrawCase{"outline, corners in any order",
                               [](Graphics& g) {
                                 g.SetColor(8);
                                 // The first corner is the lower right one. Both corners belong to
                                 // the outline, which covers columns 2 to 9 and rows 1 to 4.
                                 g.Rectangle(false, 9, 4, 2, 1);
                               },
                               Rows({"............", "..88888888..", "..8......8..", "..8......8..",
                                     "..88888888..", "............"})},
                      DrawCase{"filled and clipped",
                               [](Graphics& g) {
                                 g.SetColor(7);
                                 // Only the part on screen is painted, corners included: columns 0
                                 // to 3 and rows 0 to 2.
                                 g.Rectangle(true, -5, -5, 3, 2);
                                 g.SetColor(4);
                                 g.Rectangle(true, 10, 4, 30, 30);
                               },
                               Rows({"7777........", "7777........", "7777........", "............",
                                     "..........44", "..........44"})},
                      DrawCase{"outline uses the line style",
                               [](Graphics& g) {
                                 g.SetLineStyle(0xAAAA);
                                 // The sides are 6 and 2 steps long, both even, so the alternating
                                 // pattern hits the same pixels from whichever end an edge is
                                 // drawn. Row 1 falls in the gap of both upright edges.
                                 g.Rectangle(false, 0, 0, 6, 2);
                               },
                               Rows({"F.F.F.F.....", "............", "F.F.F.F.....", "............",
                                     "............", "............"})},
                      DrawCase{"colour above 15 draws as 15, below 0 as 0",
                               [](Graphics& g) {
                                 // The values tell limiting apart from keeping the low four bits,
                                 // which would turn 16 into 0, 1000 into 8 and -3 into 13.
                                 g.SetColor(16);
                                 g.Rectangle(true, 0, 0, 11, 0);
                                 g.SetColor(1000);
                                 g.Rectangle(true, 0, 1, 11, 1);
                                 g.SetColor(-3);
                                 // Drawn over the row just filled with 15, to show that colour 0
                                 // really paints and is not skipped.
                                 g.Rectangle(true, 0, 1, 3, 1);
                               },
                               Rows({"FFFFFFFFFFFF", "....FFFFFFFF", "............", "............",
                                     "............", "............"})},
                      DrawCase{"clear paints colour 0",
                               [](Graphics& g) {
                                 g.Rectangle(true, 0, 0, 11, 5);
                                 g.ClearScreen();
                               },
                               Rows({"............", "............", "............", "............",
                                     "............", "............"})}));

INSTANTIATE_TEST_SUITE_P(
    Windows, DrawTest,
    ::testing::Values(DrawCase{"y upward: corners land on pixel 0 and the maximum",
                               [](Graphics& g) {
                                 // The 22 units across span 11 pixel steps and the 50 units up
                                 // span 5, so a column is 2 units wide and a row 10 units high.
                                 g.SetWindow(true, -2.0, 10.0, 20.0, 60.0);
                                 g.SetColor(1);
                                 g.MoveTo(-2.0, 60.0);  // top left
                                 // A line to its own starting point draws exactly one pixel, which
                                 // makes it a probe for where a window coordinate lands.
                                 g.LineTo(-2.0, 60.0);
                                 g.SetColor(2);
                                 g.MoveTo(20.0, 60.0);  // top right
                                 g.LineTo(20.0, 60.0);
                                 g.SetColor(3);
                                 g.MoveTo(-2.0, 10.0);  // bottom left
                                 g.LineTo(-2.0, 10.0);
                                 g.SetColor(4);
                                 g.MoveTo(20.0, 10.0);  // bottom right
                                 g.LineTo(20.0, 10.0);
                                 g.SetColor(5);
                                 g.MoveTo(9.0, 35.0);  // the middle: 5.5 and 2.5 round up
                                 g.LineTo(9.0, 35.0);
                               },
                               Rows({"1..........2", "............", "............", "......5.....",
                                     "............", "3..........4"})},
                      DrawCase{"y downward: the first y value on row 0",
                               [](Graphics& g) {
                                 // With y downward the `bottom` argument belongs to row 0, so here
                                 // window coordinates and pixels are the same numbers.
                                 g.SetWindow(false, 0.0, 0.0, 11.0, 5.0);
                                 g.MoveTo(0, 0);
                                 g.LineTo(11, 0);
                                 g.SetColor(4);
                                 g.Rectangle(true, 0, 4, 1, 5);
                               },
                               Rows({"FFFFFFFFFFFF", "............", "............", "............",
                                     "44..........", "44.........."})},
                      DrawCase{"a window without extent draws nothing in window coordinates",
                               [](Graphics& g) {
                                 // Scaling by a width of zero would divide by zero; neither the
                                 // rectangle nor the line may leave a pixel.
                                 g.SetWindow(true, 0.0, 0.0, 0.0, 5.0);  // zero width
                                 g.Rectangle(true, -1, -1, 1, 1);
                                 g.MoveTo(0, 0);
                                 g.LineTo(0, 5);
                                 g.SetWindow(true, 0.0, 3.0, 4.0, 3.0);  // zero height
                                 g.Rectangle(true, -1, -1, 5, 5);
                                 g.MoveTo(0, 3);
                                 g.LineTo(4, 3);
                                 g.SetColor(2);
                                 g.MoveToPixel(0, 5);  // pixel moves still work
                                 g.SetWindow(true, 0.0, 0.0, 11.0, 5.0);
                                 // The pen stays on pixel (0, 5) through the change of window.
                                 // Read as window coordinates, (0, 5) would now be the top left
                                 // corner and the line would slope instead of filling the bottom
                                 // row.
                                 g.LineTo(11, 0);  // from the pixel position, now in a real window
                               },
                               Rows({"............", "............", "............", "............",
                                     "............", "222222222222"})}));

TEST(GraphicsTest, ReportsModeSizeAndKeepsPresentedFrames) {
  Graphics g = MemoryGraphics(32, 20);
  EXPECT_EQ(g.PixelsAcross(), 0);
  ASSERT_TRUE(g.EnterGraphicsMode());
  EXPECT_EQ(g.PixelsAcross(), 32);
  EXPECT_EQ(g.PixelsDown(), 20);
  g.SetColor(3);
  g.Rectangle(true, 0, 0, 31, 19);
  // False because the memory device has no user to wait for.
  EXPECT_FALSE(g.PresentFrame());
  g.ClearScreen();
  EXPECT_FALSE(g.PresentFrame());
  ASSERT_EQ(g.PresentedFrames().size(), 2u);
  // The last pixel of the mode. The first frame must still show colour 3 here although the screen
  // was cleared afterwards, so each presented frame is kept apart from the one being drawn.
  EXPECT_EQ(g.PresentedFrames()[0].At(31, 19), 3);
  EXPECT_EQ(g.PresentedFrames()[1].At(31, 19), 0);
  g.LeaveGraphicsMode();
  // Repeated on purpose: leaving a mode already left must do no harm, since the destructor leaves
  // it once more.
  g.LeaveGraphicsMode();
}

using testing::KeepingDevice;

// Frames are handed over in buffers of their own, without a copy: a kept
// frame stays as presented while the next is drawn on top of it (piled
// curves) or afresh, and buffers let go of are used again.
TEST(GraphicsTest, KeptFramesStayAsPresentedAndTheirBuffersGoRound) {
  Graphics g = MemoryGraphics(6, 2);
  auto device = std::make_unique<KeepingDevice>(10);
  // Taken before the move, because `device` is empty afterwards and the context owns the object;
  // the reference is the test's only way to look inside it.
  KeepingDevice& keeping = *device;
  g.AddDevice(std::move(device));
  ASSERT_TRUE(g.EnterGraphicsMode());
  g.SetColor(3);
  g.Rectangle(true, 0, 0, 2, 1);
  g.PresentFrame();
  g.SetColor(5);  // piled on the frame before
  g.MoveTo(1, 0);
  g.LineTo(5, 0);
  EXPECT_EQ(Picture(g.Frame()), Rows({"355555", "333..."}));
  g.PresentFrame();
  // Nothing is drawn in between, but this still counts as a frame of its own, so four are expected
  // below.
  g.PresentFrame();  // unchanged
  g.ClearScreen();
  g.SetColor(1);
  g.Rectangle(true, 4, 1, 5, 1);
  g.PresentFrame();
  ASSERT_EQ(keeping.kept.size(), 4u);
  const std::vector<std::string> expected = {Rows({"333...", "333..."}), Rows({"355555", "333..."}),
                                             Rows({"355555", "333..."}),
                                             Rows({"......", "....11"})};
  // The same frames are checked in both places: those the added device held on to and the copies
  // kept by the memory device.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(Picture(*keeping.kept[i]), expected[i]) << "frame " << i + 1;
    EXPECT_EQ(Picture(g.PresentedFrames()[i]), expected[i]) << "frame " << i + 1;
  }
  // Compares the buffers' identity, not their pixels, which the loop above has already found
  // equal.
  EXPECT_EQ(keeping.kept[1], keeping.kept[2]) << "an unchanged frame goes in the same buffer";

  // Keeping two frames at a time, a long run goes round a few buffers.
  auto few = std::make_unique<KeepingDevice>(2);
  KeepingDevice& two = *few;
  Graphics h = MemoryGraphics(6, 2);
  h.AddDevice(std::move(few));
  ASSERT_TRUE(h.EnterGraphicsMode());
  for (int frame = 0; frame < 50; ++frame) {
    h.ClearScreen();
    h.SetColor(frame % 16);
    h.Rectangle(true, 0, 0, 5, 1);
    h.PresentFrame();
    // The colour changes with each frame, so a reused buffer that still held an older picture
    // would be noticed; frame 16, for example, must read 0 again after 15.
    EXPECT_EQ(two.kept.back()->At(5, 1), frame % 16);
  }
  // With two frames held at a time, the bound leaves room for two more buffers, however many of
  // the 50 frames go by.
  EXPECT_LE(two.buffers.size(), 4u);
}

// KV_SOURCE_DIR must be defined by the build as a string literal; the tests below read the font
// from there when they run and expect six faces in it.
const std::string kHelv = std::string(KV_SOURCE_DIR) + "/examples/HELV.FON";

// Text lands with the top left corner of its character cell on the current
// pixel, in the current colour, and the pen moves on by the text's width.
TEST(TextTest, TopLeftCornerAtThePen) {
  Graphics g = MemoryGraphics(60, 30);
  ASSERT_TRUE(g.EnterGraphicsMode());
  ASSERT_EQ(g.RegisterFonts(kHelv), 6);
  ASSERT_EQ(g.SelectFont("t'helv'h12w7b"), 0);
  // A second registry, given the same file and the same option string, supplies the glyph data
  // from which the expected picture is built. It must outlive `face`, which refers into it.
  FontRegistry fonts;
  ASSERT_EQ(fonts.RegisterFile(kHelv), 6);
  const FontFace& face = *fonts.Faces()[fonts.Select("t'helv'h12w7b")];
  ASSERT_EQ(face.height, 12);

  g.SetColor(20);  // drawn as 15
  g.MoveToPixel(7, 3);
  g.OutText("E");
  g.SetColor(4);
  // No move in between: the j lands correctly only if the E moved the pen on by its advance.
  g.OutText("j");  // continues after the E
  Framebuffer expected(60, 30);
  // Copies a glyph's set pixels into the expected frame. `left` and `top` shift its bitmap within
  // the character cell whose corner is (x0, y0). Nothing is clipped and 60 is the width of
  // `expected`, so the pen positions must keep each glyph wholly inside the frame.
  auto stamp = [&](int x0, int y0, unsigned char c, std::uint8_t colour) {
    const Glyph& gl = face.glyphs[c];
    for (int y = 0; y < gl.rows; ++y) {
      for (int x = 0; x < gl.width; ++x) {
        if (gl.bits[static_cast<size_t>(y) * gl.width + x]) {
          expected.pixels[static_cast<size_t>(y0 + gl.top + y) * 60 + x0 + gl.left + x] = colour;
        }
      }
    }
  };
  stamp(7, 3, 'E', 15);
  stamp(7 + face.glyphs['E'].advance, 3, 'j', 4);
  EXPECT_EQ(Picture(g.Frame()), Picture(expected));
  // Independently of the glyph tables: all ink of the E lies in its cell
  // below and right of the pen, its stem on the pen's column and its foot on
  // the baseline row (ascent rows below the pen).
  int topInk = 30, leftInk = 60, bottomInk = -1, rightInk = -1;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      // Only the E is drawn in 15; the j has colour 4 and stays out of the measurement.
      if (g.Frame().At(x, y) == 15) {
        topInk = std::min(topInk, y);
        leftInk = std::min(leftInk, x);
        bottomInk = std::max(bottomInk, y);
        rightInk = std::max(rightInk, x);
      }
    }
  }
  EXPECT_EQ(leftInk, 7);
  // The ascent rows start on the pen's row, so the last of them is 3 + ascent - 1.
  EXPECT_EQ(bottomInk, 3 + face.ascent - 1);
  EXPECT_GT(topInk, 3);
  EXPECT_LT(rightInk, 7 + face.glyphs['E'].advance);
}

TEST(TextTest, FailedSelectionKeepsTheFontInForce) {
  Graphics g = MemoryGraphics(60, 20);
  ASSERT_TRUE(g.EnterGraphicsMode());
  g.MoveToPixel(0, 0);
  g.OutText("X");  // no font yet: nothing
  EXPECT_EQ(Picture(g.Frame()), Picture(Framebuffer(60, 20)));
  EXPECT_LT(g.SelectFont("t'helv'h10w5b"), 0);  // nothing registered
  ASSERT_EQ(g.RegisterFonts(kHelv), 6);
  ASSERT_EQ(g.SelectFont("t'helv'h18w9b"), 0);
  EXPECT_LT(g.SelectFont("t'helv'h11"), 0);  // no exact 11 without b
  // The quote around the typeface name is never closed.
  EXPECT_LT(g.SelectFont("t'helv"), 0);      // malformed
  g.MoveToPixel(0, 0);
  g.OutText("|");
  int lowest = -1;
  for (int y = 0; y < 20; ++y) {
    // Looks at a few columns near the pen, wherever the bar falls among them, and keeps the lowest
    // row with ink; -1 remains if nothing was drawn.
    if (g.Frame().At(1, y) || g.Frame().At(2, y) || g.Frame().At(3, y)) lowest = y;
  }
  // A 10-pixel cell placed at row 0 ends at row 9, so ink on row 12 or below can only come from
  // the 18-pixel font selected before the two failures.
  EXPECT_GE(lowest, 12);  // an 18-pixel bar, not a 10-pixel one
}

// Text placed by a window move in a window without extent has no place and
// is left out; a pixel move places it again.
TEST(TextTest, WindowWithoutExtentPlacesNoText) {
  Graphics g = MemoryGraphics(40, 20);
  ASSERT_TRUE(g.EnterGraphicsMode());
  ASSERT_EQ(g.RegisterFonts(kHelv), 6);
  ASSERT_EQ(g.SelectFont("t'helv'h10w5b"), 0);
  // Left equals right, so no x can be mapped and the move that follows leaves the pen without a
  // place.
  g.SetWindow(true, 3.0, 0.0, 3.0, 5.0);
  g.MoveTo(3.0, 1.0);
  g.OutText("XX");
  EXPECT_EQ(Picture(g.Frame()), Picture(Framebuffer(40, 20)));
  // The window is still without extent here: text needs only a valid pen, not a valid window.
  g.MoveToPixel(1, 1);
  g.OutText("XX");
  EXPECT_NE(Picture(g.Frame()), Picture(Framebuffer(40, 20)));
}

}  // namespace
}  // namespace graphics
