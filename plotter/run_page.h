#pragma once
// --html DIR: the run as DIR/index.html. The page's frames come through its
// device during the run; once the run is over, the curves as CSV (from the
// CSV folder of --csv, or from a folder of its own inside DIR that goes
// again), the runs compared and the survey's figures join them, and the
// page is written in one piece.

#include <memory>
#include <string>

#include "graphics/graphics.h"
#include "plotter/compared_runs.h"
#include "plotter/html_device.h"
#include "plotter/html_page.h"

namespace plotter {

class RunPage {
 public:
  RunPage() = default;
  ~RunPage();
  RunPage(const RunPage&) = delete;
  RunPage& operator=(const RunPage&) = delete;

  // Gets DIR ready and adds the page's device to `graphics`. `name` is the
  // run's frame name, `optionLetter` the plots chosen (see OptionLetter),
  // `csvDir` the --csv folder or empty.
  sys::Status Start(graphics::Graphics& graphics, const std::string& dir, const std::string& name,
                    int delayMs, char optionLetter, const std::string& csvDir);
  // The plotter's state, which tells each frame's time.
  void Follow(const PlotState& state);
  // Where the run's CSV writer writes: --csv's folder, else the page's own.
  const std::string& CsvDir() const { return csvDir_; }
  // Writes DIR/index.html after the run (the CSV files complete).
  sys::Status Finish(const ComparedRuns* runs);

 private:
  void RemoveScratch();

  std::unique_ptr<HtmlPage> page_;
  HtmlDevice* device_ = nullptr;  // owned by the graphics
  std::string dir_;
  std::string name_;
  std::string csvDir_;
  std::string scratch_;  // the page's own CSV folder, when --csv gave none
};

}  // namespace plotter
