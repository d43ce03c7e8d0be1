#pragma once
// Frame buffers that go round between the drawing and the devices that keep
// a frame beyond Present (writers on other threads), so that frames are
// handed over without a copy and a run allocates its buffers once.

#include <memory>
#include <vector>

#include "graphics/framebuffer.h"

namespace graphics {

// Used by the drawing thread only; holders on other threads just let go.
class FramePool {
 public:
  // A buffer of `width` x `height` that no one else holds, its pixels left
  // as they were (a frame of before): the caller writes them all.
  std::shared_ptr<Framebuffer> Spare(int width, int height);

 private:
  std::vector<std::shared_ptr<Framebuffer>> buffers_;
};

}  // namespace graphics
