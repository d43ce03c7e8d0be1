#include "plotter/html_device.h"

#include "graphics/svg_device.h"
#include "plotter/number_fields.h"

namespace plotter {

std::string FrameTimeLabel(const PlotState& state) {
  if (state.curveTimes.empty()) return {};
  const std::string label = TimeLabel(state.curveTimes.back().time);
  return label.substr(0, label.find_last_not_of(' ') + 1);
}

sys::Status HtmlDevice::Present(const graphics::FinishedFrame& frame) {
  page_.AddFrame(frame.number, frame.plot, graphics::RenderSvg(frame),
                 state_ ? FrameTimeLabel(*state_) : std::string());
  return sys::Status::Ok();
}

}  // namespace plotter
