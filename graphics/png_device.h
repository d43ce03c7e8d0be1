#pragma once
// Every frame as a palette PNG file in one folder.

#include <string>

#include "graphics/device.h"

namespace graphics {

class PngDevice : public Device {
 public:
  explicit PngDevice(std::string dir) : dir_(std::move(dir)) {}
  // The folder is made when missing, so that a fresh name works.
  DeviceStatus Open(int& width, int& height) override;
  // Writes DIR/<name>-NNN.png.
  DeviceStatus Present(const FinishedFrame& frame) override;

 private:
  std::string dir_;
};

}  // namespace graphics
