#pragma once
// A run as one web page: every frame of every plot in one self-contained
// HTML file (inline SVG, style and script, nothing from the network or from
// other files) with a slider, buttons and keys to step through the frames.
//
// Frames share most of what they draw (the frame, the data box, the grid
// and the texts of a plot; the curves before on a frame of piling curves),
// so the page holds each distinct SVG element once and every frame as
// ranges of that table, packed with zlib (the script unpacks it with the
// browser's own DecompressionStream). Without script the page shows the
// first frame of each plot, written out, and says that the controls need
// script.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plotter {

// A table shown below the plots (the survey beside the computed history).
struct HtmlTable {
  std::string caption;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// A file the page offers for download as a data link.
struct HtmlDownload {
  std::string fileName;
  std::string text;
};

class HtmlPage {
 public:
  // `runName` titles the page; `delayMs` is the time a frame shows when playing.
  HtmlPage(std::string runName, int delayMs);

  // The heading of the section of plot `plot` (1 for the run's first plot).
  void NamePlot(int plot, std::string name);
  // Frame `number` (1, 2, ... as the PNG files are numbered) of plot `plot`,
  // as the SVG document the SVG device writes; `time` is the label the
  // controls show for it ("Time:   30.", or empty).
  void AddFrame(int number, int plot, std::string_view svg, std::string time);
  // Lines shown under a heading below the plots (the runs compared, the survey's figures).
  void AddNotes(std::string heading, std::vector<std::string> lines);
  void AddTable(HtmlTable table);
  void AddDownload(HtmlDownload download);

  int FrameCount() const { return static_cast<int>(frames_.size()); }
  // The whole page.
  std::string Render() const;
  // The frames' data as JSON, as the page holds it packed: {"delay", "elements": [SVG text],
  // "frames": [{"number", "plot", "time", "ranges": [begin, end, ...]}]}.
  std::string FrameData() const;

 private:
  struct Frame {
    int number = 0;
    int plot = 0;
    std::string time;
    std::vector<int> ranges;  // [begin, end) pairs of element indices
  };
  struct Section {
    int plot = 0;
    std::string name;
    std::string svgOpen;  // the <svg ...> tag of its frames
    int first = 0, last = 0;
  };
  struct Notes {
    std::string heading;
    std::vector<std::string> lines;
  };
  int Element(std::string text);
  Section& SectionOf(int plot);
  std::string FrameSvg(const Frame& frame, const Section& section) const;

  std::string runName_;
  int delayMs_;
  std::vector<std::string> elements_;
  std::unordered_map<std::string, int> elementIndex_;
  std::vector<Frame> frames_;
  std::vector<Section> sections_;
  std::vector<Notes> notes_;
  std::vector<HtmlTable> tables_;
  std::vector<HtmlDownload> downloads_;
};

// `text` with &, <, >, " and ' written as character references.
std::string HtmlEscaped(std::string_view text);

}  // namespace plotter
