#include "plotter/wait_for_return.h"

#include <string>

#include "graphics/graphics.h"
#include "plotter/csv_writer.h"

namespace plotter {

bool WaitForReturn(PlotterContext& context) {
  // A device or the CSV files that cannot be written end the run.
  if (context.csv && !context.csv->Failure().ok()) return false;
  if (!context.graphics.PresentFrame()) return context.graphics.Failure().ok();
  std::string line;
  return static_cast<bool>(std::getline(context.in, line));
}

}  // namespace plotter
