#pragma once

#include "plotter/plot_context.h"

namespace plotter {

// Shows the frame drawn so far and, when the device waits for the user (the
// terminal), reads and discards one line of input. False when the input has
// ended, so that the program can stop instead of racing through the frames,
// and also when a device or the CSV files could not be written.
bool WaitForReturn(PlotterContext& context);

}  // namespace plotter
