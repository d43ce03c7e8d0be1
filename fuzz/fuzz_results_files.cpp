// fuzz-links: kv_plotter
//
// The three results-file readers on arbitrary text: the first byte chooses
// the foundation profile file, the dredged fill profile file or the surface
// elevation history; the rest is the file. Every frame is drawn on a small
// memory device with the shipped font, so that the drawing of whatever the
// reader hands over is exercised too.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "graphics/graphics.h"
#include "plotter/plot_context.h"
#include "plotter/results_plots.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 8192) return 0;
  graphics::Graphics g(graphics::DeviceOptions{graphics::DeviceOptions::Kind::kMemory, "", 64, 48});
  if (!g.EnterGraphicsMode()) return 0;
  g.RegisterFonts("examples/HELV.FON");
  std::istringstream input;
  std::ostringstream output;
  plotter::PlotterContext context{plotter::PlotState{}, g, input, output};
  context.state.screenMaxX = 63;
  context.state.screenMaxY = 47;
  std::istringstream file(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  switch (data[0] % 3) {
    case 0:
      plotter::PlotProfiles(context, 1, file, "fuzz.skc");
      break;
    case 1:
      plotter::PlotProfiles(context, 2, file, "fuzz.skd");
      break;
    default:
      plotter::PlotSurfaceHistory(context, file, "fuzz.kvp");
      break;
  }
  return 0;
}
