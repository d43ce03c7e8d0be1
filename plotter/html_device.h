#pragma once
// The device that hands every frame, as SVG, to the web page of the run. The
// page is written once the run is over (see HtmlPage), when the curves and
// the survey's figures it also offers are known.

#include "graphics/device.h"
#include "plotter/html_page.h"

namespace plotter {

class HtmlDevice : public graphics::Device {
 public:
  // The device does not own the page.
  explicit HtmlDevice(HtmlPage& page) : page_(page) {}
  graphics::DeviceStatus Open(int&, int&) override { return graphics::DeviceStatus::Ok(); }
  graphics::DeviceStatus Present(const graphics::FinishedFrame& frame) override;
  bool NeedsDrawOps() const override { return true; }

 private:
  HtmlPage& page_;
};

// The time label a frame shows ("Time:   30."), the last one drawn; empty when none.
std::string FrameTimeLabel(const std::vector<graphics::DrawOp>& ops);

}  // namespace plotter
