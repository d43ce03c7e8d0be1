#include "graphics/png_device.h"

#include "graphics/png_writer.h"

namespace graphics {

DeviceStatus PngDevice::Present(const FinishedFrame& frame) {
  const std::string path = files_.Path(frame.name, frame.number);
  std::string error;
  if (WritePng(frame.pixels, path, error)) return DeviceStatus::Ok();
  // The writer's message starts with the path it could not write.
  const std::size_t colon = error.find(": ");
  return DeviceStatus::Failed(path, colon == std::string::npos ? error : error.substr(colon + 2));
}

}  // namespace graphics
