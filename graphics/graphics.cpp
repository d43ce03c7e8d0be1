#include "graphics/graphics.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "graphics/device.h"
#include "graphics/font_registry.h"
#include "graphics/frame_pool.h"
#include "graphics/gif_device.h"
#include "graphics/kept_background.h"
#include "graphics/memory_device.h"
#include "graphics/png_device.h"
#include "graphics/raster.h"
#include "graphics/svg_device.h"
#include "graphics/terminal_device.h"
#include "graphics/text_raster.h"

namespace graphics {

struct Graphics::State {
  DeviceOptions options;
  bool inGraphics = false;
  Framebuffer frame;
  // While a device keeps the frame last presented, these are the pixels as
  // drawn so far and `frame` holds those of an older frame: the next drawing
  // copies them back first, unless it covers everything (ClearScreen).
  std::shared_ptr<const Framebuffer> carried;
  FramePool pool;  // buffers the frames are handed over in
  // Everything drawn since the last clear, as vector primitives.
  std::vector<DrawOp> ops;
  // Where a device shows texts as characters: the frame without its texts,
  // and the texts still visible.
  bool keepTexts = false;
  bool keepOps = false;  // a device draws from the vector record
  Framebuffer underlay;
  std::vector<FrameText> texts;
  // What every frame of a plot starts from, where only pixels are shown.
  bool keepBackgrounds = false;
  KeptBackground background;

  std::uint8_t colour = 15;
  std::uint16_t lineStyle = 0xFFFF;
  // SetPatternCarried: the phase the next LineTo starts with, and whether it
  // goes on from a line drawn before on the same path.
  bool patternCarried = false;
  int phase = 0;
  bool pathGoesOn = false;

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
  // The last selection and its answer: plots select the same few faces for
  // every label, and the answer holds while no face is added.
  std::string selected;
  int selectedIndex = FontRegistry::kNoMatch;
  std::size_t selectedAmong = 0;

  std::string frameName = "frame";
  int framesPresented = 0;
  int plot = 0;  // the plot the frames belong to (StartPlot)
  sys::Status failure;
  std::vector<std::unique_ptr<Device>> devices;
  MemoryDevice* memory = nullptr;  // kMemory: the device that keeps the frames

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
    // Without a device (only the curves are written) nothing is drawn.
    if (devices.empty()) return;
    TakeBack();
    op(frame);
    if (keepTexts) op(underlay);
  }

  // The pixels drawn so far into `frame`, before it is drawn on.
  void TakeBack() {
    if (!carried) return;
    frame.pixels = carried->pixels;
    carried.reset();
  }

  // After a clear, until the background is kept, operations go by the kept
  // background in their pixel form.
  bool Tracking() const { return !devices.empty() && background.Tracking(); }
  RasterOp Raster(RasterOp::Kind kind) const {
    RasterOp op;
    op.kind = kind;
    op.colour = colour;
    op.mask = lineStyle;
    return op;
  }
  void DrawTracked(RasterOp op) {
    TakeBack();
    background.Draw(frame, std::move(op));
  }

  // The vector record of an operation just drawn, in the colour and line
  // style in force.
  void Record(DrawOp::Kind kind, double x0, double y0, double x1, double y1) {
    if (devices.empty() || !keepOps) return;
    if (kind == DrawOp::Kind::kFillRect) HideTexts(x0, y0, x1, y1);
    DrawOp& op = ops.emplace_back();
    op.kind = kind;
    op.colour = colour;
    op.mask = lineStyle;
    op.x0 = x0;
    op.y0 = y0;
    op.x1 = x1;
    op.y1 = y1;
  }

  // Characters whose pixels a fill covers are no longer part of the
  // picture; a text left without any goes from the record.
  void HideTexts(double x0, double y0, double x1, double y1) {
    const double left = std::min(x0, x1), right = std::max(x0, x1);
    const double top = std::min(y0, y1), bottom = std::max(y0, y1);
    auto covered = [&](const DrawOp::Ink& ink) {
      return ink.right < ink.left ||
             (std::floor(left + 0.5) <= ink.left && std::floor(right + 0.5) >= ink.right &&
              std::floor(top + 0.5) <= ink.top && std::floor(bottom + 0.5) >= ink.bottom);
    };
    std::erase_if(ops, [&](DrawOp& op) {
      if (op.kind != DrawOp::Kind::kText) return false;
      bool any = false;
      for (std::size_t i = 0; i < op.ink.size() && i < op.text.text.size(); ++i) {
        if (op.text.text[i] != ' ' && covered(op.ink[i])) op.text.text[i] = ' ';
        any = any || op.text.text[i] != ' ';
      }
      return !any;
    });
  }

  // A text drawn again over an earlier one (the titles of every curve, the
  // time label) replaces it where the earlier shows nothing else.
  void ReplaceTexts(const DrawOp& text) {
    std::erase_if(ops, [&](const DrawOp& op) {
      if (op.kind != DrawOp::Kind::kText || op.text.x != text.text.x || op.text.y != text.text.y ||
          op.colour != text.colour || op.text.height != text.text.height ||
          op.typeface != text.typeface) {
        return false;
      }
      for (std::size_t i = 0; i < op.text.text.size(); ++i) {
        if (op.text.text[i] == ' ') continue;
        if (i >= text.text.text.size() || text.text.text[i] != op.text.text[i] ||
            text.text.charX[i] != op.text.charX[i]) {
          return false;
        }
      }
      return true;
    });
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
  State& s = *state_;
  s.options = options;
  if (options.kind == DeviceOptions::Kind::kMemory) {
    auto memory = std::make_unique<MemoryDevice>();
    s.memory = memory.get();
    s.devices.push_back(std::move(memory));
  }
  if (options.kind == DeviceOptions::Kind::kPng || !options.pngDir.empty()) {
    s.devices.push_back(std::make_unique<PngDevice>(options.pngDir, options.force));
  }
  if (!options.svgDir.empty())
    s.devices.push_back(std::make_unique<SvgDevice>(options.svgDir, options.force));
  if (!options.gifFile.empty()) {
    s.devices.push_back(
        std::make_unique<GifDevice>(options.gifFile, options.delayMs, options.force));
  }
  // The terminal is the device when no other output is asked for.
  if (options.kind == DeviceOptions::Kind::kTerminal && s.devices.empty() &&
      options.terminalWhenAlone) {
    s.devices.push_back(std::make_unique<TerminalDevice>());
  }
}

Graphics::~Graphics() { LeaveGraphicsMode(); }

const DeviceOptions& Graphics::Options() const { return state_->options; }

void Graphics::AddDevice(std::unique_ptr<Device> device) {
  if (device) state_->devices.push_back(std::move(device));
}

bool Graphics::EnterGraphicsMode() {
  State& s = *state_;
  int width = s.options.width, height = s.options.height;
  std::size_t opened = 0;
  for (; opened < s.devices.size(); ++opened) {
    const sys::Status status = s.devices[opened]->Open(width, height);
    if (status.ok()) continue;
    if (s.failure.ok() && !status.Is(sys::Code::kNotSupported)) s.failure = status;
    break;
  }
  // Tests may draw on tiny memory frames; a real screen needs some room.
  const int minSide = s.options.kind == DeviceOptions::Kind::kMemory ? 1 : kMinSide;
  if (opened < s.devices.size() || width < minSide || height < minSide || width > kMaxSide ||
      height > kMaxSide) {
    for (std::size_t i = 0; i < opened; ++i) s.devices[i]->Close();
    return false;
  }
  s.keepTexts = std::any_of(s.devices.begin(), s.devices.end(),
                            [](const auto& d) { return d->NeedsTextsApart(); });
  s.keepOps = std::any_of(s.devices.begin(), s.devices.end(),
                          [](const auto& d) { return d->NeedsDrawOps(); });
  s.frame = Framebuffer(width, height);
  s.carried.reset();
  if (s.keepTexts) s.underlay = Framebuffer(width, height);
  s.keepBackgrounds = s.options.keepBackgrounds && !s.keepTexts;
  s.background.Reset();
  s.texts.clear();
  s.ops.clear();
  s.inGraphics = true;
  // The default window: pixels, y downward.
  s.windowValid = true;
  s.originX = s.originY = 0;
  s.scaleX = s.scaleY = 1;
  s.penValid = true;
  s.penX = s.penY = 0;
  s.colour = 15;
  s.lineStyle = 0xFFFF;
  s.patternCarried = false;
  s.phase = 0;
  s.pathGoesOn = false;
  return true;
}

void Graphics::LeaveGraphicsMode() {
  State& s = *state_;
  if (!s.inGraphics) return;
  s.inGraphics = false;
  for (auto& device : s.devices) {
    const sys::Status status = device->Close();
    if (s.failure.ok() && !status.ok()) s.failure = status;
  }
}

int Graphics::PixelsAcross() const { return state_->frame.width; }
int Graphics::PixelsDown() const { return state_->frame.height; }

void Graphics::SetFrameName(std::string name) { state_->frameName = std::move(name); }

bool Graphics::PresentFrame() {
  State& s = *state_;
  if (!s.inGraphics || !s.failure.ok()) return false;
  ++s.framesPresented;
  s.background.Settle(s.frame);
  // The pixels go in a buffer of their own, which a device may keep; a frame
  // unchanged since the last goes in the same buffer again.
  std::shared_ptr<Framebuffer> handed;
  if (!s.carried) {
    handed = s.pool.Spare(s.frame.width, s.frame.height);
    std::swap(*handed, s.frame);
    s.carried = handed;
  }
  static const std::vector<FrameText> kNoTexts;
  const FinishedFrame frame{s.framesPresented,
                            s.frameName,
                            *s.carried,
                            s.keepTexts ? s.underlay : *s.carried,
                            s.keepTexts ? s.texts : kNoTexts,
                            s.ops,
                            s.plot,
                            s.carried};
  const long holders = s.carried.use_count();
  bool wait = false;
  sys::Status status;
  for (auto& device : s.devices) {
    status = device->Present(frame);
    if (!status.ok()) break;
    wait = wait || device->WaitsForUser();
  }
  // No device kept the pixels (or a writer is done with them already): they
  // come back at no cost. The fence orders a writer's reading before the
  // drawing that follows (see FramePool::Spare).
  if (handed && s.carried.use_count() == holders) {
    std::atomic_thread_fence(std::memory_order_acquire);
    s.carried.reset();
    std::swap(*handed, s.frame);
  }
  if (!status.ok()) {
    // The drawing operations report nothing: the run ends here, and the
    // program tells the user what was lost.
    s.failure = std::move(status);
    return false;
  }
  return wait;
}

UserAnswer Graphics::AwaitUser() {
  for (auto& device : state_->devices) {
    if (device->WaitsForUser()) return device->AwaitUser();
  }
  return UserAnswer::kReadLine;
}

void Graphics::StartPlot() { ++state_->plot; }

int Graphics::FramesPresented() const { return state_->framesPresented; }

const sys::Status& Graphics::Failure() const { return state_->failure; }

int Graphics::RegisterFonts(const std::string& pattern) { return state_->fonts.Register(pattern); }

int Graphics::SelectFont(std::string_view options) {
  State& s = *state_;
  if (options != s.selected || s.fonts.Faces().size() != s.selectedAmong) {
    s.selected = options;
    s.selectedIndex = s.fonts.Select(options);
    s.selectedAmong = s.fonts.Faces().size();
  }
  if (s.selectedIndex < 0) return s.selectedIndex;
  s.font = s.selectedIndex;
  return 0;
}

void Graphics::SetColor(int index) {
  state_->colour = static_cast<std::uint8_t>(std::clamp(index, 0, 15));
}

void Graphics::SetLineStyle(std::uint16_t mask) { state_->lineStyle = mask; }

void Graphics::SetPatternCarried(bool carried) { state_->patternCarried = carried; }

void Graphics::ClearScreen() {
  State& s = *state_;
  s.carried.reset();  // every pixel is written
  if (s.keepBackgrounds && !s.devices.empty()) {
    s.background.Cleared(s.frame);
  } else {
    s.Draw([](Framebuffer& f) { std::fill(f.pixels.begin(), f.pixels.end(), 0); });
  }
  s.texts.clear();
  s.ops.clear();
}

void Graphics::KeepBackground() {
  State& s = *state_;
  if (s.devices.empty()) return;
  if (s.background.Tracking()) s.TakeBack();  // the frame is read
  s.background.Keep(s.frame);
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
  s.phase = 0;
  s.pathGoesOn = false;
}

void Graphics::LineTo(double x, double y) {
  State& s = *state_;
  double px, py;
  if (!s.ToPixel(x, y, px, py)) {
    s.penValid = false;
    s.phase = 0;
    s.pathGoesOn = false;
    return;
  }
  if (s.penValid) {
    const double x0 = s.penX, y0 = s.penY;
    const std::uint16_t mask = s.lineStyle;
    const std::uint8_t colour = s.colour;
    const int phase = s.patternCarried ? s.phase : 0;
    if (s.Tracking()) {
      RasterOp op = s.Raster(RasterOp::Kind::kLine);
      op.phase = phase;
      if (ClipToFrame(x0, y0, px, py, s.frame.width, s.frame.height, op.line))
        s.DrawTracked(std::move(op));
    } else {
      s.Draw([&](Framebuffer& f) { DrawLine(f, x0, y0, px, py, mask, colour, phase); });
    }
    s.Record(DrawOp::Kind::kLine, x0, y0, px, py);
    if (s.keepOps && !s.devices.empty() && s.patternCarried) {
      s.ops.back().phase = phase;
      s.ops.back().continued = s.pathGoesOn;
    }
    s.phase = s.patternCarried ? static_cast<int>((phase + LinePixels(x0, y0, px, py)) & 15) : 0;
    s.pathGoesOn = s.patternCarried;
  } else {
    s.phase = 0;
    s.pathGoesOn = false;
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
  const std::uint16_t mask = s.lineStyle;
  if (s.Tracking()) {
    RasterOp op = s.Raster(filled ? RasterOp::Kind::kFill : RasterOp::Kind::kOutline);
    if (filled) op.mask = 0xFFFF;  // a fill has no pattern
    op.rect = RectPixels(ax, ay, bx, by, s.frame.width, s.frame.height);
    s.DrawTracked(std::move(op));
  } else if (filled) {
    s.Draw([&](Framebuffer& f) { FillRect(f, ax, ay, bx, by, colour); });
  } else {
    s.Draw([&](Framebuffer& f) { OutlineRect(f, ax, ay, bx, by, mask, colour); });
  }
  if (filled) {
    s.EraseTexts(ax, ay, bx, by);
    s.Record(DrawOp::Kind::kFillRect, ax, ay, bx, by);
  } else {
    s.Record(DrawOp::Kind::kOutlineRect, ax, ay, bx, by);
  }
}

void Graphics::MoveToPixel(int x, int y) {
  State& s = *state_;
  s.phase = 0;
  s.pathGoesOn = false;
  s.penValid = true;
  s.penX = x;
  s.penY = y;
}

void Graphics::OutText(std::string_view text) {
  State& s = *state_;
  if (s.font < 0 || !s.penValid || text.empty()) return;
  const FontFace& face = *s.fonts.Faces()[s.font];
  if (s.devices.empty()) {
    s.penX += face.TextWidth(text);
    return;
  }
  // The pen may sit far outside after a window move; such text is off screen.
  if (std::fabs(s.penX) > 1e6 || std::fabs(s.penY) > 1e6) return;
  const int startX = static_cast<int>(std::floor(s.penX + 0.5));
  const int top = static_cast<int>(std::floor(s.penY + 0.5));
  int endX;
  s.TakeBack();
  if (s.Tracking()) {
    RasterOp op = s.Raster(RasterOp::Kind::kText);
    op.mask = 0xFFFF;  // text has no pattern
    op.rect = {startX, top, startX, top};
    op.face = &face;
    op.text = text;
    s.DrawTracked(std::move(op));
    endX = startX + face.TextWidth(text);
  } else {
    endX = DrawText(s.frame, face, startX, top, text, s.colour);
  }
  // The pen ends after the text, as the classic text output leaves it.
  s.penX = endX;
  if (!s.keepOps && !s.keepTexts) return;
  FrameText record;
  record.x = startX;
  record.y = top;
  record.width = endX - startX;
  record.height = face.height;
  record.colour = s.colour;
  record.text = std::string(text);
  std::vector<DrawOp::Ink> ink;
  int penX = startX;
  for (char c : text) {
    const Glyph& g = face.glyphs[static_cast<unsigned char>(c)];
    record.charX.push_back(penX);
    const int gx = penX + g.left, gy = top + g.top;
    if (s.keepOps) {
      const bool inked = std::find(g.bits.begin(), g.bits.end(), 1) != g.bits.end();
      ink.push_back(inked ? DrawOp::Ink{gx, gy, gx + g.width - 1, gy + g.rows - 1}
                          : DrawOp::Ink{0, 0, -1, -1});
    }
    penX += g.advance;
  }
  if (!s.keepOps) {
    s.texts.push_back(std::move(record));
    return;
  }
  DrawOp op;
  op.kind = DrawOp::Kind::kText;
  op.colour = s.colour;
  op.text = record;
  op.typeface = face.typeface;
  op.ink = std::move(ink);
  op.ascent = face.ascent;
  op.weight = face.weight;
  op.italic = face.italic;
  s.ReplaceTexts(op);
  s.ops.push_back(std::move(op));
  if (s.keepTexts) s.texts.push_back(std::move(record));
}

int Graphics::TextWidth(std::string_view text) const {
  const State& s = *state_;
  return s.font < 0 ? 0 : s.fonts.Faces()[s.font]->TextWidth(text);
}

int Graphics::TextHeight() const {
  const State& s = *state_;
  return s.font < 0 ? 0 : s.fonts.Faces()[s.font]->height;
}

const Framebuffer& Graphics::Frame() const {
  state_->background.Settle(state_->frame);
  return state_->carried ? *state_->carried : state_->frame;
}

const std::vector<Framebuffer>& Graphics::PresentedFrames() const {
  static const std::vector<Framebuffer> kNone;
  return state_->memory ? state_->memory->Frames() : kNone;
}

}  // namespace graphics
