#pragma once

#include "plotter/plot_context.h"

namespace plotter {

// Shows the frame drawn so far and, when the device waits for the user (the
// terminal), reads and discards one line of input. False when the input has
// ended, so that the program can stop instead of racing through the frames,
// and also when a device or the CSV files could not be written.
// In the terminal the device reads the keys itself (going back to earlier
// pictures among them); a key that ends the run sets context.quitAsked.
bool WaitForReturn(PlotterContext& context);
// The stop after WaitForReturn gave false: quietly when the user asked for
// it, else with the message of an ended input.
sys::Status StopAtWait(const PlotterContext& context);

}  // namespace plotter
