/*
 * Holds drawing operations back while they repeat the kept background's, then supplies the pixels
 * in one copy. Cleared starts the comparison, Draw advances it or falls out of it, and Keep either
 * confirms the match or stores the frame as the new background. Settle is the shared way out of
 * holding.
 */
#include "graphics/kept_background.h"

#include <algorithm>
#include <utility>

#include "graphics/text_raster.h"

namespace graphics {

void Apply(Framebuffer& frame, const RasterOp& op) {
  switch (op.kind) {
    case RasterOp::Kind::kFill:
      FillPixelRect(frame, op.rect, op.colour);
      break;
    case RasterOp::Kind::kOutline:
      OutlinePixelRect(frame, op.rect, op.mask, op.colour);
      break;
    case RasterOp::Kind::kLine:
      DrawPixelLine(frame, op.line, op.mask, op.colour, op.phase);
      break;
    case RasterOp::Kind::kText:
      DrawText(frame, *op.face, op.rect.left, op.rect.top, op.text, op.colour);
      break;
  }
}

void KeptBackground::Cleared(Framebuffer& frame) {
  // Until a background is asked for, nothing is compared or collected.
  tracking_ = wanted_;
  since_.clear();
  matched_ = 0;
  // The size check is what lets Keep and Settle copy pixels_ over the frame without a bounds test.
  holding_ = valid_ && pixels_.width == frame.width && pixels_.height == frame.height;
  if (!holding_) std::fill(frame.pixels.begin(), frame.pixels.end(), 0);
}

void KeptBackground::Draw(Framebuffer& frame, RasterOp op) {
  if (holding_) {
    if (matched_ < kept_.size() && kept_[matched_] == op) {
      ++matched_;
      return;
    }
    // Settle puts the matched prefix into since_, so this operation is appended after it.
    Settle(frame);
  }
  Apply(frame, op);
  if (!tracking_) return;
  if (since_.size() < kMaxOps) {
    since_.push_back(std::move(op));
  } else {
    // The 257th operation ends collecting, and Keep then leaves the old background in place.
    tracking_ = false;
    since_.clear();
  }
}

void KeptBackground::Keep(Framebuffer& frame) {
  wanted_ = true;
  if (!tracking_) return;
  tracking_ = false;
  if (holding_ && matched_ == kept_.size()) {
    holding_ = false;
    std::copy(pixels_.pixels.begin(), pixels_.pixels.end(), frame.pixels.begin());
    return;
  }
  Settle(frame);
  kept_ = std::move(since_);
  since_.clear();
  pixels_ = frame;
  valid_ = true;
}

void KeptBackground::Settle(Framebuffer& frame) {
  if (!holding_) return;
  holding_ = false;
  if (matched_ == kept_.size()) {
    std::copy(pixels_.pixels.begin(), pixels_.pixels.end(), frame.pixels.begin());
  } else {
    std::fill(frame.pixels.begin(), frame.pixels.end(), 0);
    // With two kept operations and a different second one, matched_ is 1 and only kept_[0] is
    // replayed.
    for (std::size_t i = 0; i < matched_; ++i) Apply(frame, kept_[i]);
  }
  since_.assign(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(matched_));
}

}  // namespace graphics
