#include "plotter/html_device.h"

#include "graphics/svg_device.h"

namespace plotter {

std::string FrameTimeLabel(const std::vector<graphics::DrawOp>& ops) {
  for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
    if (op->kind != graphics::DrawOp::Kind::kText) continue;
    const std::string& text = op->text.text;
    if (text.rfind("Time:", 0) == 0) return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  return {};
}

graphics::DeviceStatus HtmlDevice::Present(const graphics::FinishedFrame& frame) {
  page_.AddFrame(frame.number, frame.plot, graphics::RenderSvg(frame), FrameTimeLabel(frame.ops));
  return graphics::DeviceStatus::Ok();
}

}  // namespace plotter
