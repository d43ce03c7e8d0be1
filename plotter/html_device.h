#pragma once
// The device that hands every frame, as SVG, to the web page of the run. The
// page is written once the run is over (see HtmlPage), when the curves and
// the survey's figures it also offers are known.

#include <memory>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/ordered_writer.h"
#include "plotter/html_page.h"
#include "plotter/plot_context.h"

namespace plotter {

// Frames are formatted as SVG on the writers' threads and join the page in
// frame order; Close waits for the last.
class HtmlDevice : public graphics::Device {
 public:
  // The device does not own the page, nor the plotter's state, which tells
  // the time of the frame (Follow; until then, frames carry no time).
  explicit HtmlDevice(HtmlPage& page) : page_(page) {}
  ~HtmlDevice() override;
  void Follow(const PlotState& state) { state_ = &state; }
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const graphics::FinishedFrame& frame) override;
  sys::Status Close() override;
  bool NeedsDrawOps() const override { return true; }

 private:
  // A frame's record, its place on the page and, once formatted, its SVG.
  struct Job {
    std::vector<graphics::DrawOp> ops;
    int width = 0, height = 0, number = 0, plot = 0;
    std::string title, time, svg;
  };

  HtmlPage& page_;
  const PlotState* state_ = nullptr;
  std::vector<Job> jobs_;
  std::unique_ptr<graphics::OrderedWriter> writer_;  // last: stops before the jobs go
};

// The time of a frame for the page's controls: its latest curve's, in the
// form of the frame's own time label ("Time:   30."); empty for a frame of
// no profile (the surface elevation history).
std::string FrameTimeLabel(const PlotState& state);

}  // namespace plotter
