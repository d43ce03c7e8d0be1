#pragma once
// Every frame as an SVG file in one folder: the same layout as the pixels,
// drawn from the frame's vector record, with real texts and one polyline per
// curve, so that a report can restyle and edit it.

#include <string>

#include "graphics/device.h"
#include "graphics/output_files.h"

namespace graphics {

// The SVG document of a frame of `width` x `height` pixels.
std::string RenderSvg(const FinishedFrame& frame);

class SvgDevice : public Device {
 public:
  explicit SvgDevice(std::string dir, bool force = false) : files_(std::move(dir), ".svg", force) {}
  DeviceStatus Open(int&, int&) override { return files_.Open(); }
  // Writes DIR/<name>-NNNN.svg.
  DeviceStatus Present(const FinishedFrame& frame) override {
    return WriteFileAtomically(files_.Path(frame.name, frame.number), RenderSvg(frame),
                               files_.force());
  }
  DeviceStatus Close() override { return files_.Finish(); }
  bool NeedsDrawOps() const override { return true; }

 private:
  FrameFiles files_;
};

}  // namespace graphics
