#include "graphics/frame_pool.h"

#include <atomic>

namespace graphics {

std::shared_ptr<Framebuffer> FramePool::Spare(int width, int height) {
  for (const std::shared_ptr<Framebuffer>& buffer : buffers_) {
    if (buffer.use_count() != 1) continue;
    // The last holder let go with a release; this makes what it did with
    // the pixels (read them) happen before they are written again.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (buffer->width != width || buffer->height != height) *buffer = Framebuffer(width, height);
    return buffer;
  }
  return buffers_.emplace_back(std::make_shared<Framebuffer>(width, height));
}

}  // namespace graphics
