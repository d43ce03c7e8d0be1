#pragma once
// Every frame as an SVG file in one folder: the same layout as the pixels,
// drawn from the frame's vector record, with real texts and one polyline per
// curve, so that a report can restyle and edit it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device.h"
#include "graphics/frame_file_writer.h"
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

// The document RenderSvg makes, from the drawing record of a `width` x
// `height` frame and its title.
std::string RenderSvg(const std::vector<DrawOp>& ops, int width, int height,
                      std::string_view title);

class SvgWorker;

// Frames are formatted on the writers' threads and written in frame order,
// as the PNG device does (see there): Present copies the frame's record.
class SvgDevice : public Device {
 public:
  explicit SvgDevice(std::string dir, bool force = false);
  ~SvgDevice() override;
  sys::Status Open(int&, int&) override { return files_.Open(); }
  // Hands DIR/<name>-NNNN.svg to the writers.
  sys::Status Present(const FinishedFrame& frame) override;
  sys::Status Close() override;
  bool NeedsDrawOps() const override { return true; }

 private:
  FrameFiles files_;
  std::unique_ptr<SvgWorker> worker_;
};

}  // namespace graphics
