#pragma once
// Frames kept in memory, for the tests.

#include <vector>

#include "graphics/device.h"

namespace graphics {

class MemoryDevice : public Device {
 public:
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const FinishedFrame& frame) override;

  // A copy of every frame presented so far, in order.
  const std::vector<Framebuffer>& Frames() const { return frames_; }

 private:
  std::vector<Framebuffer> frames_;
};

}  // namespace graphics
