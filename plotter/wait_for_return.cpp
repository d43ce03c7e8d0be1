/*
 * Ends a frame in a fixed order: failures of the CSV writer are tested first, then the frame is
 * presented, and only then is the user's answer turned into go on (true) or stop (false).
 */
#include "plotter/wait_for_return.h"

#include <string>

#include "graphics/graphics.h"
#include "plotter/csv_writer.h"
#include "plotter/results_plots.h"

namespace plotter {

bool WaitForReturn(PlotterContext& context) {
  // A device or the CSV files that cannot be written end the run.
  if (context.csv && !context.csv->Failure().ok()) return false;
  // When nothing was presented and no failure is noted, the run goes on without waiting.
  if (!context.graphics.PresentFrame()) return context.graphics.Failure().ok();
  switch (context.graphics.AwaitUser()) {
    case graphics::UserAnswer::kGoOn:
      return true;
    case graphics::UserAnswer::kQuit:
      context.quitAsked = true;
      return false;
    case graphics::UserAnswer::kEnded:
      return false;
    case graphics::UserAnswer::kReadLine:
      break;
  }
  std::string line;
  // An empty line still counts as an answer; only a read that fails gives false.
  return static_cast<bool>(std::getline(context.in, line));
}

sys::Status StopAtWait(const PlotterContext& context) {
  return sys::Status::Failure(sys::Code::kStopped, context.quitAsked ? "" : kInputEnded);
}

}  // namespace plotter
