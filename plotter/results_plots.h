#pragma once
// The two reading procedures: each reads one results file and hands every
// curve to the drawing operations, waiting for Return after each.

#include <istream>
#include <string>

#include "plotter/plot_context.h"

namespace plotter {

// A profile file (PlotKind 1 .skc with its levels, 2 .skd), read in three
// passes: excess pore-water pressure, effective stress, void ratio.
sys::Status PlotProfiles(PlotterContext& context, int plotKind, const std::string& fileName);
// The same on an open stream; `fileName` only names it in messages.
sys::Status PlotProfiles(PlotterContext& context, int plotKind, std::istream& in,
                         const std::string& fileName);

// The surface elevation history (.kvp): one curve on one frame, of any
// number of lines (the classic 16-bit line count no longer limits it).
sys::Status PlotSurfaceHistory(PlotterContext& context, const std::string& fileName);
sys::Status PlotSurfaceHistory(PlotterContext& context, std::istream& in,
                               const std::string& fileName);

// Messages of the stops.
inline constexpr const char* kNoMemory = "Not enugth Memory";
inline constexpr const char* kCannotSetFont = "Error:   cannot set font";
inline constexpr const char* kInputEnded = "Error: input ended, program terminated.";

}  // namespace plotter
