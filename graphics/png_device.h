#pragma once
// Every frame as a palette PNG file in one folder.

#include <string>

#include "graphics/device.h"
#include "graphics/output_files.h"

namespace graphics {

class PngDevice : public Device {
 public:
  explicit PngDevice(std::string dir) : files_(std::move(dir), ".png") {}
  // The folder is made when missing, so that a fresh name works.
  DeviceStatus Open(int&, int&) override { return files_.Open(); }
  // Writes DIR/<name>-NNNN.png.
  DeviceStatus Present(const FinishedFrame& frame) override;
  DeviceStatus Close() override { return files_.Finish(); }

 private:
  FrameFiles files_;
};

}  // namespace graphics
