#pragma once
// The device that hands every frame, as SVG, to the web page of the run. The
// page is written once the run is over (see HtmlPage), when the curves and
// the survey's figures it also offers are known.

#include "graphics/device.h"
#include "plotter/html_page.h"
#include "plotter/plot_context.h"

namespace plotter {

class HtmlDevice : public graphics::Device {
 public:
  // The device does not own the page, nor the plotter's state, which tells
  // the time of the frame (Follow; until then, frames carry no time).
  explicit HtmlDevice(HtmlPage& page) : page_(page) {}
  void Follow(const PlotState& state) { state_ = &state; }
  sys::Status Open(int&, int&) override { return sys::Status::Ok(); }
  sys::Status Present(const graphics::FinishedFrame& frame) override;
  bool NeedsDrawOps() const override { return true; }

 private:
  HtmlPage& page_;
  const PlotState* state_ = nullptr;
};

// The time of a frame for the page's controls: its latest curve's, in the
// form of the frame's own time label ("Time:   30."); empty for a frame of
// no profile (the surface elevation history).
std::string FrameTimeLabel(const PlotState& state);

}  // namespace plotter
