/*
 * Builds small pages from hand-written SVG and searches the resulting text for what must or must
 * not be there; no browser is involved. The sharing of elements is checked on the plain JSON,
 * since the rendered page holds it only in packed form. The other page tests look at the markup
 * shown without script and at the escaping of texts. The last test covers the time label that the
 * device gives a frame.
 */
#include "plotter/html_page.h"

#include <gtest/gtest.h>

#include <string>

#include "plotter/html_device.h"

namespace plotter {
namespace {

// An SVG document as the SVG device writes it: a line an element, a curve a group.
std::string Svg(const std::string& body) {
  // The line ends matter, as the page splits the document by lines. The background comes first in
  // every document, so it is element 0 on each page made from these.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\" viewBox=\"0 0 64 "
         "48\">\n<rect width=\"64\" height=\"48\" fill=\"#000000\"/>\n" +
         body + "</svg>\n";
}

const std::string kBox = "<rect x=\"1\" y=\"1\" width=\"9\" height=\"9\" fill=\"#aaaaaa\"/>\n";
// The rect inside the group must not become an element of its own: it would shift the indices
// expected below.
const std::string kCurve1 =
    "<g stroke=\"#0000aa\">\n<polyline points=\"1,1 5,5\"/>\n<rect x=\"1\"/>\n</g>\n";
const std::string kCurve2 = "<g stroke=\"#00aa00\">\n<polyline points=\"2,2 6,6\"/>\n</g>\n";

TEST(HtmlPageTest, FramesShareTheElementsTheyHaveInCommon) {
  // The elements get their indices as they first appear: background 0, box 1, first curve 2,
  // second curve 3.
  HtmlPage page("RUN", 500);
  page.AddFrame(1, 1, Svg(kBox + kCurve1), "Time:   30.");
  page.AddFrame(2, 1, Svg(kBox + kCurve1 + kCurve2), "Time:   60.");
  page.AddFrame(3, 2, Svg(kBox + kCurve2), "");
  const std::string data = page.FrameData();
  // Background, box and the two curves, each once: a group stays whole.
  EXPECT_NE(data.find("\"elements\":[\"\\u003crect width=\\\"64\\\""), std::string::npos) << data;
  // The first and the last match are at the same place when the text is stored once, though two
  // frames draw it.
  EXPECT_EQ(data.find("polyline points=\\\"1,1 5,5"), data.rfind("polyline points=\\\"1,1 5,5"));
  // Frame 2 runs on from frame 1's elements; frame 3 picks two of them out.
  EXPECT_NE(data.find("\"number\":1,\"plot\":1,\"time\":\"Time:   30.\",\"ranges\":[0,3]"),
            std::string::npos)
      << data;
  EXPECT_NE(data.find("\"number\":2,\"plot\":1,\"time\":\"Time:   60.\",\"ranges\":[0,4]"),
            std::string::npos);
  // Frame 3 uses elements 0, 1 and 3; the gap at 2 starts a second range.
  EXPECT_NE(data.find("\"number\":3,\"plot\":2,\"time\":\"\",\"ranges\":[0,2,3,4]"),
            std::string::npos);
}

TEST(HtmlPageTest, EachPlotShowsItsFirstFrameWithoutScript) {
  HtmlPage page("RUN", 500);
  page.NamePlot(1, "Dredged fill");
  page.AddFrame(1, 1, Svg(kBox + kCurve1), "");
  page.AddFrame(2, 1, Svg(kBox + kCurve2), "");
  // Plot 2 is given no name, so its heading must be the default one.
  page.AddFrame(3, 2, Svg(kCurve2), "");
  const std::string html = page.Render();
  const std::size_t first = html.find("<section class=\"plot\" id=\"plot-1\">");
  const std::size_t second = html.find("<section class=\"plot\" id=\"plot-2\">");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  // Cut down to the section of plot 1, so that a match in plot 2 cannot satisfy the checks.
  const std::string one = html.substr(first, second - first);
  EXPECT_NE(one.find("<h2>Dredged fill</h2>"), std::string::npos);
  EXPECT_NE(one.find("id=\"frame\" data-plot=\"1\" data-frame=\"1\""), std::string::npos) << one;
  EXPECT_NE(one.find(kCurve1), std::string::npos);
  // The curve of frame 2 may be in the packed data but not in the markup.
  EXPECT_EQ(one.find("polyline points=\"2,2"), std::string::npos);
  const std::string two = html.substr(second, html.find("</section>", second) - second);
  EXPECT_NE(two.find("<h2>Plot 2</h2>"), std::string::npos);
  EXPECT_NE(two.find("data-frame=\"3\""), std::string::npos);
  EXPECT_EQ(two.find("id=\"frame\""), std::string::npos);  // one current frame
  EXPECT_NE(html.find("<noscript>"), std::string::npos);
  // Searches the whole page, style and script included.
  EXPECT_EQ(html.find("http"), std::string::npos);  // the namespace is implied in HTML
}

TEST(HtmlPageTest, TextsFromTheRunCannotBreakOutOfThePage) {
  HtmlPage page("<b>&\"", 500);
  // The SVG device writes texts escaped; a time label is the run's own text.
  page.AddFrame(1, 1, Svg("<text>&lt;/script&gt;</text>\n"), "</script><script>x");
  page.AddNotes("Runs </h2>", {"A<B"});
  page.AddTable({"c<", {"time", "m&"}, {{"1", "<2>"}}});
  page.AddDownload({"R\"UN-fill.csv", "frame,time\r\n1,30\r\n#%&<\"\r\n"});
  const std::string html = page.Render();
  EXPECT_NE(html.find("<title>SKETRAN: &lt;b&gt;&amp;&quot;</title>"), std::string::npos);
  // The only script ends are the page's own two.
  std::size_t ends = 0;
  // Stepping on by one keeps the search from finding the same match again.
  for (std::size_t at = 0; (at = html.find("</script>", at)) != std::string::npos; ++at) ++ends;
  // One end for the data block and one for the script.
  EXPECT_EQ(ends, 2u);
  EXPECT_NE(html.find("<h2>Runs &lt;/h2&gt;</h2>"), std::string::npos);
  EXPECT_NE(html.find("<td>&lt;2&gt;</td>"), std::string::npos);
  // The quote in the file name becomes a character reference, while the file's text is
  // percent-encoded, '%' itself as %25; commas stay as they are.
  EXPECT_NE(html.find("download=\"R&quot;UN-fill.csv\" "
                      "href=\"data:text/csv;charset=utf-8,frame,time%0D%0A1,30%0D%0A%23%25%26%3C%22"
                      "%0D%0A\""),
            std::string::npos)
      << html;
}

TEST(HtmlPageTest, AFrameIsTimedByItsLatestCurve) {
  PlotState state;
  EXPECT_EQ(FrameTimeLabel(state), "");  // the history
  // With two curves the last entry decides, so 60 and not 30. The comparison is exact and so also
  // checks that no trailing blanks are left.
  state.curveTimes = {{30, 1}, {60, 2}};
  EXPECT_EQ(FrameTimeLabel(state), "Time:   60.");
}

}  // namespace
}  // namespace plotter
