/*
 * Each frame is copied into a slot of an ordered writer, whose two callbacks render the slot to
 * SVG and then add the result to the page. Closing drains the writer, drops it and returns the
 * status of the drain.
 */
#include "plotter/html_device.h"

#include "graphics/svg_device.h"
#include "plotter/number_fields.h"

namespace plotter {

std::string FrameTimeLabel(const PlotState& state) {
  if (state.curveTimes.empty()) return {};
  const std::string label = TimeLabel(state.curveTimes.back().time);
  // For a label of blanks only, npos + 1 wraps to 0 and the result is empty.
  return label.substr(0, label.find_last_not_of(' ') + 1);
}

HtmlDevice::~HtmlDevice() { Close(); }

sys::Status HtmlDevice::Present(const graphics::FinishedFrame& frame) {
  if (!writer_) {
    writer_ = std::make_unique<graphics::OrderedWriter>(
        graphics::WriterThreads(), 2,
        [this](int slot) {
          Job& job = jobs_[static_cast<std::size_t>(slot)];
          job.svg = graphics::RenderSvg(job.ops, job.width, job.height, job.title);
          return sys::Status::Ok();
        },
        [this](int slot) {
          Job& job = jobs_[static_cast<std::size_t>(slot)];
          page_.AddFrame(job.number, job.plot, job.svg, std::move(job.time));
          return sys::Status::Ok();
        });
    // Both callbacks index jobs_ by slot, so it gets its size before the first Hand.
    jobs_.resize(static_cast<std::size_t>(writer_->Slots()));
  }
  return writer_->Hand([&](int slot) {
    Job& job = jobs_[static_cast<std::size_t>(slot)];
    job.ops = frame.ops;
    job.width = frame.pixels.width;
    job.height = frame.pixels.height;
    job.number = frame.number;
    job.plot = frame.plot;
    job.title = graphics::SvgTitle(frame);
    // Read here, since the plotter's state may have moved on when the callbacks run.
    job.time = state_ ? FrameTimeLabel(*state_) : std::string();
  });
}

sys::Status HtmlDevice::Close() {
  const sys::Status status = writer_ ? writer_->Drain() : sys::Status::Ok();
  writer_.reset();
  return status;
}

}  // namespace plotter
