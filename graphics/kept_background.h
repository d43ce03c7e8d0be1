#pragma once
// The background that the frames of a plot share (the fill, the data box),
// drawn once and kept as pixels: a frame cleared and drawn with the same
// operations up to the same point starts from a copy of it instead.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/font_registry.h"
#include "graphics/framebuffer.h"
#include "graphics/raster.h"

namespace graphics {

// A drawing operation as the pixels it sets depend on it: equal operations
// set equal pixels, whatever window coordinates they came from.
struct RasterOp {
  enum class Kind { kFill, kOutline, kLine, kText };
  Kind kind = Kind::kFill;
  std::uint8_t colour = 15;
  std::uint16_t mask = 0xFFFF;
  int phase = 0;
  PixelRect rect{};                // kFill, kOutline
  PixelLine line{};                // kLine
  const FontFace* face = nullptr;  // kText, from (rect.left, rect.top)
  std::string text;
  bool operator==(const RasterOp&) const = default;
};

void Apply(Framebuffer& frame, const RasterOp& op);

// Compares what is drawn after each clear with the operations of the kept
// background, and holds those back while they match: the frame's pixels are
// only right after Settle.
class KeptBackground {
 public:
  // The frame is to be cleared: from here on operations are compared.
  void Cleared(Framebuffer& frame);
  // Draws `op`, or holds it back while it matches.
  void Draw(Framebuffer& frame, RasterOp op);
  // The frame as drawn since the clear is the background from now on; when it
  // matched the kept one, the frame becomes a copy of that. The first call
  // only asks for backgrounds: the next frame is the first one kept.
  void Keep(Framebuffer& frame);
  // Draws what was held back, so that the frame can be read.
  void Settle(Framebuffer& frame);
  // Operations since the clear are compared or collected.
  bool Tracking() const { return tracking_; }
  // Forgets the kept background (a new mode).
  void Reset() { *this = KeptBackground(); }

 private:
  // A background of more operations is no background: tracking stops.
  static constexpr std::size_t kMaxOps = 256;

  // Keep was called: frames from the next clear on are compared (a program
  // that keeps no background pays nothing).
  bool wanted_ = false;
  std::vector<RasterOp> kept_;  // what the kept pixels were drawn with
  Framebuffer pixels_;
  bool valid_ = false;
  std::vector<RasterOp> since_;  // drawn since the clear (not held back)
  bool tracking_ = false;
  bool holding_ = false;  // the clear and kept_[0, matched_) are held back
  std::size_t matched_ = 0;
};

}  // namespace graphics
