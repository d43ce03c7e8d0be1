/*
 * Appends a copy of each presented frame and reports success.
 */
#include "graphics/memory_device.h"

namespace graphics {

sys::Status MemoryDevice::Present(const FinishedFrame& frame) {
  frames_.push_back(frame.pixels);
  return sys::Status::Ok();
}

}  // namespace graphics
