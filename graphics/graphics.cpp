#include "graphics/graphics.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "graphics/font_registry.h"
#include "graphics/png_writer.h"
#include "graphics/raster.h"
#include "graphics/terminal_device.h"

namespace graphics {

struct Graphics::State {
  DeviceOptions options;
  bool inGraphics = false;
  Framebuffer frame;
  // Character-cell terminals only: the frame without its texts, which are
  // shown as characters instead.
  bool keepTexts = false;
  Framebuffer underlay;
  std::vector<FrameText> texts;

  std::uint8_t colour = 15;
  std::uint16_t lineStyle = 0xFFFF;

  // World to pixel: px = (x - originX) * scaleX, py = (y - originY) * scaleY.
  // Without a window, world coordinates are pixels.
  bool windowValid = true;
  double originX = 0, originY = 0, scaleX = 1, scaleY = 1;

  // Current position in unrounded pixel coordinates; invalid after a move in
  // a window without extent.
  bool penValid = true;
  double penX = 0, penY = 0;

  FontRegistry fonts;
  int font = -1;

  std::string frameName = "frame";
  int framesPresented = 0;
  std::string frameError;
  std::vector<Framebuffer> presented;
  TerminalDevice terminal;

  bool ToPixel(double x, double y, double& px, double& py) const {
    if (!windowValid || !std::isfinite(x) || !std::isfinite(y)) return false;
    px = (x - originX) * scaleX;
    py = (y - originY) * scaleY;
    return std::isfinite(px) && std::isfinite(py);
  }

  // Every drawing operation lands on the frame and, where texts are kept
  // apart, on the underlay.
  template <typename Op>
  void Draw(Op op) {
    op(frame);
    if (keepTexts) op(underlay);
  }

  // A filled area hides the characters whose cell centre it covers.
  void EraseTexts(double x0, double y0, double x1, double y1) {
    if (!keepTexts) return;
    const double left = std::min(x0, x1) - 0.5, right = std::max(x0, x1) + 0.5;
    const double top = std::min(y0, y1) - 0.5, bottom = std::max(y0, y1) + 0.5;
    for (FrameText& t : texts) {
      const double cy = t.y + t.height / 2.0;
      if (cy < top || cy > bottom) continue;
      for (size_t i = 0; i < t.text.size(); ++i) {
        const int next = i + 1 < t.charX.size() ? t.charX[i + 1] : t.x + t.width;
        const double cx = (t.charX[i] + next) / 2.0;
        if (cx >= left && cx <= right) t.text[i] = ' ';
      }
    }
  }
};

Graphics::Graphics(const DeviceOptions& options) : state_(std::make_unique<State>()) {
  state_->options = options;
}

Graphics::~Graphics() { LeaveGraphicsMode(); }

bool Graphics::EnterGraphicsMode() {
  State& s = *state_;
  int width = s.options.width, height = s.options.height;
  switch (s.options.kind) {
    case DeviceOptions::Kind::kMemory:
      break;
    case DeviceOptions::Kind::kPng: {
      // The directory is made when missing, so that a fresh name works.
      struct stat st;
      if (s.options.pngDir.empty()) return false;
      if (stat(s.options.pngDir.c_str(), &st) != 0) {
        if (mkdir(s.options.pngDir.c_str(), 0777) != 0) return false;
      } else if (!S_ISDIR(st.st_mode)) {
        return false;
      }
      break;
    }
    case DeviceOptions::Kind::kTerminal:
      if (!s.terminal.Enter(width, height)) return false;
      s.keepTexts = s.terminal.SymbolsMode();
      break;
  }
  // Tests may draw on tiny memory frames; a real screen needs some room.
  const int minSide = s.options.kind == DeviceOptions::Kind::kMemory ? 1 : kMinSide;
  if (width < minSide || height < minSide || width > kMaxSide || height > kMaxSide) {
    if (s.options.kind == DeviceOptions::Kind::kTerminal) s.terminal.Leave();
    return false;
  }
  s.frame = Framebuffer(width, height);
  if (s.keepTexts) s.underlay = Framebuffer(width, height);
  s.texts.clear();
  s.inGraphics = true;
  // The default window: pixels, y downward.
  s.windowValid = true;
  s.originX = s.originY = 0;
  s.scaleX = s.scaleY = 1;
  s.penValid = true;
  s.penX = s.penY = 0;
  s.colour = 15;
  s.lineStyle = 0xFFFF;
  return true;
}

void Graphics::LeaveGraphicsMode() {
  State& s = *state_;
  if (!s.inGraphics) return;
  s.inGraphics = false;
  if (s.options.kind == DeviceOptions::Kind::kTerminal) s.terminal.Leave();
}

int Graphics::PixelsAcross() const { return state_->frame.width; }
int Graphics::PixelsDown() const { return state_->frame.height; }

void Graphics::SetFrameName(std::string name) { state_->frameName = std::move(name); }

bool Graphics::PresentFrame() {
  State& s = *state_;
  if (!s.inGraphics) return false;
  ++s.framesPresented;
  switch (s.options.kind) {
    case DeviceOptions::Kind::kMemory:
      s.presented.push_back(s.frame);
      return false;
    case DeviceOptions::Kind::kPng: {
      char number[32];
      std::snprintf(number, sizeof number, "-%03d.png", s.framesPresented);
      const std::string path = s.options.pngDir + "/" + s.frameName + number;
      std::string error;
      s.frameError.clear();
      if (!WritePng(s.frame, path, error)) {
        s.frameError = error;
        // The drawing operations report nothing, so this is the one place
        // the user can learn that a frame was lost.
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.c_str());
      }
      return false;
    }
    case DeviceOptions::Kind::kTerminal:
      s.terminal.Show(s.keepTexts ? s.underlay : s.frame, s.texts);
      return true;
  }
  return false;
}

int Graphics::RegisterFonts(const std::string& pattern) { return state_->fonts.Register(pattern); }

int Graphics::SelectFont(std::string_view options) {
  const int index = state_->fonts.Select(options);
  if (index < 0) return index;
  state_->font = index;
  return 0;
}

void Graphics::SetColor(int index) {
  state_->colour = static_cast<std::uint8_t>(std::clamp(index, 0, 15));
}

void Graphics::SetLineStyle(std::uint16_t mask) { state_->lineStyle = mask; }

void Graphics::ClearScreen() {
  State& s = *state_;
  s.Draw([](Framebuffer& f) { std::fill(f.pixels.begin(), f.pixels.end(), 0); });
  s.texts.clear();
}

void Graphics::SetWindow(bool yUp, double left, double bottom, double right, double top) {
  State& s = *state_;
  const double w = right - left, h = top - bottom;
  // A window without extent (or with unusable numbers) maps nothing: every
  // drawing in window coordinates is skipped until a proper window is set.
  if (!std::isfinite(w) || !std::isfinite(h) || w == 0 || h == 0 || s.frame.width <= 0) {
    s.windowValid = false;
    s.penValid = false;
    return;
  }
  s.windowValid = true;
  s.originX = left;
  s.scaleX = (s.frame.width - 1) / w;
  if (yUp) {  // top on row 0, bottom on the last row
    s.originY = top;
    s.scaleY = -(s.frame.height - 1) / h;
  } else {  // bottom value on row 0, growing downward
    s.originY = bottom;
    s.scaleY = (s.frame.height - 1) / h;
  }
  if (!std::isfinite(s.scaleX) || !std::isfinite(s.scaleY) || s.scaleX == 0 || s.scaleY == 0) {
    s.windowValid = false;
    s.penValid = false;
  }
}

void Graphics::MoveTo(double x, double y) {
  State& s = *state_;
  s.penValid = s.ToPixel(x, y, s.penX, s.penY);
}

void Graphics::LineTo(double x, double y) {
  State& s = *state_;
  double px, py;
  if (!s.ToPixel(x, y, px, py)) {
    s.penValid = false;
    return;
  }
  if (s.penValid) {
    const double x0 = s.penX, y0 = s.penY;
    const std::uint16_t mask = s.lineStyle;
    const std::uint8_t colour = s.colour;
    s.Draw([&](Framebuffer& f) { DrawLine(f, x0, y0, px, py, mask, colour); });
  }
  s.penValid = true;
  s.penX = px;
  s.penY = py;
}

void Graphics::Rectangle(bool filled, double x1, double y1, double x2, double y2) {
  State& s = *state_;
  double ax, ay, bx, by;
  if (!s.ToPixel(x1, y1, ax, ay) || !s.ToPixel(x2, y2, bx, by)) return;
  const std::uint8_t colour = s.colour;
  if (filled) {
    s.Draw([&](Framebuffer& f) { FillRect(f, ax, ay, bx, by, colour); });
    s.EraseTexts(ax, ay, bx, by);
  } else {
    const std::uint16_t mask = s.lineStyle;
    s.Draw([&](Framebuffer& f) { OutlineRect(f, ax, ay, bx, by, mask, colour); });
  }
}

void Graphics::MoveToPixel(int x, int y) {
  State& s = *state_;
  s.penValid = true;
  s.penX = x;
  s.penY = y;
}

void Graphics::OutText(std::string_view text) {
  State& s = *state_;
  if (s.font < 0 || !s.penValid || text.empty()) return;
  const FontFace& face = *s.fonts.Faces()[s.font];
  // The pen may sit far outside after a window move; such text is off screen.
  if (std::fabs(s.penX) > 1e6 || std::fabs(s.penY) > 1e6) return;
  const int startX = static_cast<int>(std::floor(s.penX + 0.5));
  const int top = static_cast<int>(std::floor(s.penY + 0.5));
  FrameText record;
  record.x = startX;
  record.y = top;
  record.height = face.height;
  record.colour = s.colour;
  record.text = std::string(text);
  int penX = startX;
  Framebuffer& f = s.frame;
  for (char c : text) {
    const Glyph& g = face.glyphs[static_cast<unsigned char>(c)];
    record.charX.push_back(penX);
    const int gx = penX + g.left, gy = top + g.top;
    if (gx + g.width > 0 && gx < f.width && gy + g.rows > 0 && gy < f.height) {
      for (int y = 0; y < g.rows; ++y) {
        const std::uint8_t* bits = g.bits.data() + static_cast<size_t>(y) * g.width;
        for (int x = 0; x < g.width; ++x) {
          if (bits[x]) PutPixel(f, gx + x, gy + y, s.colour);
        }
      }
    }
    penX += g.advance;
  }
  record.width = penX - startX;
  if (s.keepTexts) s.texts.push_back(std::move(record));
  // The pen ends after the text, as the classic text output leaves it.
  s.penX = penX;
}

int Graphics::TextWidth(std::string_view text) const {
  const State& s = *state_;
  return s.font < 0 ? 0 : s.fonts.Faces()[s.font]->TextWidth(text);
}

int Graphics::TextHeight() const {
  const State& s = *state_;
  return s.font < 0 ? 0 : s.fonts.Faces()[s.font]->height;
}

const Framebuffer& Graphics::Frame() const { return state_->frame; }

const std::string& Graphics::FrameError() const { return state_->frameError; }

const std::vector<Framebuffer>& Graphics::PresentedFrames() const { return state_->presented; }

}  // namespace graphics
