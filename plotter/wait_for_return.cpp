#include "plotter/wait_for_return.h"

#include <string>

#include "graphics/graphics.h"

namespace plotter {

bool WaitForReturn(PlotterContext& context) {
  if (!context.graphics.PresentFrame()) return true;
  std::string line;
  return static_cast<bool>(std::getline(context.in, line));
}

}  // namespace plotter
