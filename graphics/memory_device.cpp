#include "graphics/memory_device.h"

namespace graphics {

DeviceStatus MemoryDevice::Present(const FinishedFrame& frame) {
  frames_.push_back(frame.pixels);
  return DeviceStatus::Ok();
}

}  // namespace graphics
