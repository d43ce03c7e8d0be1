#include "graphics/png_device.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "graphics/png_writer.h"

namespace graphics {

DeviceStatus PngDevice::Open(int&, int&) {
  struct stat st;
  if (dir_.empty()) return DeviceStatus::Failed(dir_, "no folder named");
  if (stat(dir_.c_str(), &st) != 0) {
    if (mkdir(dir_.c_str(), 0777) != 0) return DeviceStatus::Failed(dir_, std::strerror(errno));
  } else if (!S_ISDIR(st.st_mode)) {
    return DeviceStatus::Failed(dir_, "not a folder");
  }
  return DeviceStatus::Ok();
}

DeviceStatus PngDevice::Present(const FinishedFrame& frame) {
  char number[32];
  std::snprintf(number, sizeof number, "-%03d.png", frame.number);
  const std::string path = dir_ + "/" + frame.name + number;
  std::string error;
  if (!WritePng(frame.pixels, path, error)) return DeviceStatus::Failed(path, error);
  return DeviceStatus::Ok();
}

}  // namespace graphics
