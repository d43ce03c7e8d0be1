#include "graphics/svg_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/sample_frame.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;

const std::string kFonts = std::string(KV_SOURCE_DIR) + "/examples/*.FON";

// Keeps what the devices receive: the pixels, the vector record, the SVG.
struct Captured {
  Framebuffer pixels;
  std::vector<DrawOp> ops;
  std::string svg;
};
class CaptureDevice : public Device {
 public:
  explicit CaptureDevice(std::vector<Captured>& frames) : frames_(frames) {}
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const FinishedFrame& frame) override {
    frames_.push_back({frame.pixels, frame.ops, RenderSvg(frame)});
    return sys::Status::Ok();
  }
  bool NeedsDrawOps() const override { return true; }  // it renders SVG

 private:
  std::vector<Captured>& frames_;
};

// `g` in graphics mode with the shipped fonts, each frame it presents kept
// in `frames`.
void StartCapturing(Graphics& g, std::vector<Captured>& frames) {
  g.AddDevice(std::make_unique<CaptureDevice>(frames));
  ASSERT_TRUE(g.EnterGraphicsMode());
  ASSERT_GE(g.RegisterFonts(kFonts), 0);
}

std::string Run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The SVG rendered by librsvg, as RGB.
struct Image {
  int width = 0, height = 0;
  std::string rgb;
  std::array<int, 3> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(rgb[i]), static_cast<unsigned char>(rgb[i + 1]),
            static_cast<unsigned char>(rgb[i + 2])};
  }
};

Image Render(const std::string& svg) {
  const fs::path file = fs::temp_directory_path() / ("kv_svg_" + std::to_string(getpid()) + ".svg");
  std::ofstream(file) << svg;
  const std::string ppm = Run("rsvg-convert '" + file.string() + "' | pngtopnm 2>/dev/null");
  fs::remove(file);
  Image image;
  int maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &maxval, &used) != 3) {
    return {};
  }
  image.rgb = ppm.substr(static_cast<size_t>(used) + 1);
  if (image.rgb.size() < static_cast<size_t>(image.width) * image.height * 3) return {};
  return image;
}

std::array<int, 3> PaletteRgb(int index) {
  const Rgb& c = kPalette[std::min(index, 15)];
  return {c.r, c.g, c.b};
}

// The SVG without its texts, whose vector face differs from the bitmap one
// (and librsvg places a text as a whole, not character by character).
std::string WithoutTexts(std::string svg) {
  for (std::size_t at; (at = svg.find("<text")) != std::string::npos;) {
    svg.erase(at, svg.find("</text>", at) + 7 - at);
  }
  return svg;
}

// Pixels where the rendering and the frame disagree by more than one pixel
// of position: a colour of one not within one pixel in the other. Pixels
// within three of a text's cells are left out.
int Disagreements(const Captured& frame, const Image& image, std::string* where) {
  const Framebuffer& f = frame.pixels;
  std::vector<bool> text(f.pixels.size(), false);
  for (const DrawOp& op : frame.ops) {
    if (op.kind != DrawOp::Kind::kText) continue;
    for (int y = op.text.y - 3; y <= op.text.y + op.text.height + 3; ++y) {
      for (int x = op.text.x - 3; x <= op.text.x + op.text.width + 3; ++x) {
        if (x >= 0 && y >= 0 && x < f.width && y < f.height) text[y * f.width + x] = true;
      }
    }
  }
  int count = 0;
  for (int y = 0; y < f.height; ++y) {
    for (int x = 0; x < f.width; ++x) {
      if (text[y * f.width + x]) continue;
      bool pngNear = false, svgNear = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = std::clamp(x + dx, 0, f.width - 1),
                    ny = std::clamp(y + dy, 0, f.height - 1);
          pngNear = pngNear || PaletteRgb(f.At(nx, ny)) == image.At(x, y);
          svgNear = svgNear || image.At(nx, ny) == PaletteRgb(f.At(x, y));
        }
      }
      if (!pngNear || !svgNear) {
        if (count++ == 0 && where) *where = std::to_string(x) + "," + std::to_string(y);
      }
    }
  }
  return count;
}

struct SvgCase {
  const char* name;
  int width, height;
  std::function<void(Graphics&)> draw;
};
void PrintTo(const SvgCase& c, std::ostream* os) { *os << c.name; }

class SvgDeviceTest : public ::testing::TestWithParam<SvgCase> {};

// Every frame parses as XML, and librsvg draws its lines and fills where the
// raster put them.
TEST_P(SvgDeviceTest, RenderedSvgCoincidesWithThePixels) {
  const SvgCase& c = GetParam();
  std::vector<Captured> frames;
  DeviceOptions o(DeviceOptions::Kind::kMemory, "", c.width, c.height);
  Graphics g(o);
  ASSERT_NO_FATAL_FAILURE(StartCapturing(g, frames));
  c.draw(g);
  g.PresentFrame();
  ASSERT_EQ(frames.size(), 1u);
  const Image image = Render(WithoutTexts(frames[0].svg));
  ASSERT_EQ(image.width, c.width) << "rsvg-convert could not read:\n" << frames[0].svg;
  ASSERT_EQ(image.height, c.height);
  // A diagonal line of one pixel may take a neighbouring pixel in the two
  // rasterisations; where curves and markers crowd, a pixel between them
  // then differs. A shifted shape or a wrong dash phase differs by hundreds.
  std::string where;
  EXPECT_LE(Disagreements(frames[0], image, &where), c.width * c.height / 10000)
      << "first at " << where;
}

// Each text is a real text element: the characters (blanks at the ends left
// out), the bitmap face's pixel size and colour, its baseline and character
// places; characters XML does not allow are escaped or replaced, and a code-page byte beyond
// ASCII is the character the font draws for it.
TEST(SvgTextTest, TextsAreTextElementsAtTheirPlaces) {
  std::vector<Captured> frames;
  Graphics g(DeviceOptions(DeviceOptions::Kind::kMemory, "", 200, 100));
  ASSERT_NO_FATAL_FAILURE(StartCapturing(g, frames));
  ASSERT_EQ(g.SelectFont("t'helv'h12w7b"), 0);
  g.SetColor(4);
  g.MoveToPixel(10, 20);
  g.OutText("  A<B & \"C\"  ");
  g.MoveToPixel(10, 60);
  g.OutText("x\x01\xe9y");
  g.PresentFrame();
  ASSERT_EQ(frames.size(), 1u);
  const std::string& svg = frames[0].svg;
  const DrawOp& first = frames[0].ops[0];
  // One position per label, and the width the bitmap face gave its
  // characters, so that no renderer closes its word gaps or runs it longer.
  const std::string expected = "<text x=\"" + std::to_string(first.text.charX[2]) + "\" y=\"" +
                               std::to_string(20 + first.ascent) + "\"";
  EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n" << svg;
  const int width = first.text.charX[11] - first.text.charX[2];
  EXPECT_NE(svg.find("textLength=\"" + std::to_string(width) + "\""), std::string::npos) << svg;
  std::size_t texts = 0;
  for (auto at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1))
    ++texts;
  EXPECT_EQ(texts, 2u) << "one element a label\n" << svg;
  EXPECT_NE(svg.find("font-size=\"" + std::to_string(first.text.height) + "\""), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#aa0000\" xml:space=\"preserve\">A&lt;B &amp; &quot;C&quot;</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find(">x?\xC3\xA9y</text>"), std::string::npos) << svg;
  EXPECT_GT(Render(svg).width, 0) << "not readable as SVG:\n" << svg;
}

// What a later fill covers wholly is left out (the black ground under the
// window's fill, a shape wiped by an eraser); what it covers in part stays.
TEST(SvgHiddenShapesTest, ShapesALaterFillCoversAreLeftOut) {
  std::vector<Captured> frames;
  Graphics g(DeviceOptions(DeviceOptions::Kind::kMemory, "", 200, 100));
  ASSERT_NO_FATAL_FAILURE(StartCapturing(g, frames));
  g.SetColor(7);
  g.Rectangle(true, 0, 0, 199, 99);  // the ground, wholly
  g.SetColor(2);
  g.MoveTo(10, 10);
  g.LineTo(30, 20);                   // under the eraser
  g.Rectangle(true, 50, 50, 70, 70);  // half under it
  g.SetColor(4);
  g.Rectangle(true, 5, 5, 60, 60);  // the eraser
  g.PresentFrame();
  ASSERT_EQ(frames.size(), 1u);
  const std::string& svg = frames[0].svg;
  EXPECT_EQ(svg.find("fill=\"#000000\""), std::string::npos) << svg;
  EXPECT_EQ(svg.find("<line"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"50\" y=\"50\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"5\" y=\"5\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"200\""), std::string::npos) << svg;
  // The pixels are those of the frame all the same.
  EXPECT_EQ(Disagreements(frames[0], Render(svg), nullptr), 0);
}

// Curves stay separate elements: one polyline each, in drawing order, with
// its markers; dashed and level lines are lines of their own.
TEST(SvgCurvesTest, APolylinePerCurveInDrawingOrder) {
  std::vector<Captured> frames;
  Graphics g(DeviceOptions(DeviceOptions::Kind::kMemory, "", 640, 480));
  ASSERT_NO_FATAL_FAILURE(StartCapturing(g, frames));
  DrawSampleFrame(g, 3);
  g.PresentFrame();
  const std::string& svg = frames[0].svg;
  std::vector<std::size_t> at;
  for (std::size_t p = 0; (p = svg.find("<polyline", p)) != std::string::npos; ++p) at.push_back(p);
  ASSERT_EQ(at.size(), 3u);
  // Colours 1, 3 and 4 in this order, each with its 199 markers.
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string group = svg.substr(at[i] - 30, 30);
    EXPECT_NE(group.find(i == 0   ? "#0000aa"
                         : i == 1 ? "#00aaaa"
                                  : "#aa0000"),
              std::string::npos)
        << group;
    const std::size_t end = svg.find("</g>", at[i]);
    int markers = 0;
    for (std::size_t p = at[i]; (p = svg.find("<rect", p)) < end; ++p) ++markers;
    EXPECT_EQ(markers, 199);
  }
  int dashed = 0;
  for (std::size_t p = 0; (p = svg.find("stroke-dasharray=\"4 4\"", p)) != std::string::npos; ++p) {
    ++dashed;
  }
  EXPECT_EQ(dashed, 22);
}

void Dashed(Graphics& g, std::uint16_t mask) {
  g.ClearScreen();
  g.SetColor(7);
  g.Rectangle(true, 0, 0, 99, 79);
  g.SetLineStyle(mask);
  g.SetColor(1);
  g.MoveTo(3, 5);
  g.LineTo(96, 5);  // horizontal
  g.MoveTo(5, 10);
  g.LineTo(5, 75);  // vertical
  g.MoveTo(10, 10);
  g.LineTo(90, 60);  // shallow diagonal
  g.MoveTo(20, 75);
  g.LineTo(60, 12);  // steep, upward
  g.SetColor(4);
  g.Rectangle(false, 30, 30, 80, 70);
  g.MoveTo(-500, 40);  // clipped on the left: the pattern keeps its phase
  g.LineTo(97, 40);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, SvgDeviceTest,
    ::testing::Values(SvgCase{"sample frame", 640, 480, [](Graphics& g) { DrawSampleFrame(g, 3); }},
                      SvgCase{"sample frame, other size", 800, 300,
                              [](Graphics& g) { DrawSampleFrame(g, 1); }},
                      SvgCase{"dashes F0F0", 100, 80, [](Graphics& g) { Dashed(g, 0xF0F0); }},
                      SvgCase{"dashes 0FF0", 100, 80, [](Graphics& g) { Dashed(g, 0x0FF0); }},
                      SvgCase{"dots 8888", 100, 80, [](Graphics& g) { Dashed(g, 0x8888); }},
                      SvgCase{"dash-dot E4E4", 100, 80, [](Graphics& g) { Dashed(g, 0xE4E4); }},
                      SvgCase{"solid", 100, 80, [](Graphics& g) { Dashed(g, 0xFFFF); }},
                      SvgCase{"invisible style", 100, 80, [](Graphics& g) { Dashed(g, 0); }}));

}  // namespace
}  // namespace graphics
