#pragma once
// Every frame as an SVG file in one folder: the same layout as the pixels,
// drawn from the frame's vector record, with real texts and one polyline per
// curve, so that a report can restyle and edit it.

#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/output_files.h"

namespace graphics {

// The SVG document of a frame: its <title> (SvgTitle) and its shapes.
std::string RenderSvg(const FinishedFrame& frame);
// "DEMO, frame 12": the run's name and the frame's number.
std::string SvgTitle(const FinishedFrame& frame);
// The shapes of a drawing record on a `width` x `height` frame, without the
// document around them, in drawing order; what a later fill hides wholly is
// left out. A page that shows many frames builds on these.
std::string SvgElements(const std::vector<DrawOp>& ops, int width, int height);

class SvgDevice : public Device {
 public:
  explicit SvgDevice(std::string dir, bool force = false) : files_(std::move(dir), ".svg", force) {}
  sys::Status Open(int&, int&) override { return files_.Open(); }
  // Writes DIR/<name>-NNNN.svg.
  sys::Status Present(const FinishedFrame& frame) override {
    return WriteFileAtomically(files_.Path(frame.name, frame.number), RenderSvg(frame),
                               files_.force());
  }
  sys::Status Close() override { return files_.Finish(); }
  bool NeedsDrawOps() const override { return true; }

 private:
  FrameFiles files_;
};

}  // namespace graphics
