/*
 * Gathers the frames of a run and writes them out as one HTML text. An added frame is cut into its
 * top-level SVG elements; each distinct element is stored once in a shared table, and the frame
 * keeps index ranges into it. Rendering changes nothing: it writes the first frame of each plot as
 * markup, then notes, tables and downloads, and last all frames as JSON, compressed and in base
 * 64, ahead of the script. Text is escaped for the place it lands in: JSON, HTML or a data link.
 */
#include "plotter/html_page.h"

#include <algorithm>
#include <cstdio>

#include <zlib.h>

#include "plotter/html_assets.h"

namespace plotter {
namespace {

// The text of a JSON string (quotes included); '<' is escaped too, so that
// no "</script>" can end the data early.
void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '<':
        out += "\\u003c";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

// A data link's text: the bytes a URL may not carry as they are, and those
// the attribute would take for its own, percent-encoded.
std::string DataLink(std::string_view text) {
  std::string out = "data:text/csv;charset=utf-8,";
  // The extra eighth is only a guess at the growth from encoding; the string still grows if more
  // is needed.
  out.reserve(out.size() + text.size() + text.size() / 8);
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // Whatever is not listed gets encoded, '%' itself and the bytes of UTF-8 sequences included:
    // "\r\n" becomes %0D%0A.
    const bool plain = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       c == ',' || c == '.' || c == '-' || c == '_' || c == '(' || c == ')' ||
                       c == '/' || c == ':' || c == ';' || c == '+';
    if (plain) {
      out += ch;
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

// Splits an SVG document as the SVG device writes it into its opening tag
// and its top-level elements: one a line, a group with what it holds.
void SplitSvg(std::string_view svg, std::string& open, std::vector<std::string>& elements) {
  // The number of groups now open; lines are collected in `group` until it is back at 0.
  std::size_t pos = 0;
  int depth = 0;
  std::string group;
  while (pos < svg.size()) {
    std::size_t end = svg.find('\n', pos);
    if (end == std::string_view::npos) end = svg.size();
    const std::string_view line = svg.substr(pos, end - pos);
    pos = end + 1;
    // The title names the one frame of a file; the page says which frame it shows.
    if (line.empty() || line.rfind("<?xml", 0) == 0 || line.rfind("<title>", 0) == 0 ||
        line == "</svg>")
      continue;
    if (line.rfind("<svg", 0) == 0) {
      open = std::string(line);
      continue;
    }
    // The last two characters tell a self-closing group from one that opens. A line counts as an
    // opening or a closing, not both, so a group's start and end tags must stand on separate
    // lines.
    const bool opens =
        line.rfind("<g", 0) == 0 && line.back() != '/' && line.substr(line.size() - 2) != "/>";
    const bool closes = line.rfind("</g>", 0) == 0;
    // For the lines <g ...>, <polyline/>, </g> the depth goes 1, 1, 0, and the three are stored as
    // one element. Nested groups only raise the depth, so they stay within the outermost one.
    if (depth > 0 || opens) {
      group.append(line).push_back('\n');
      depth += opens ? 1 : 0;
      depth -= closes ? 1 : 0;
      // The clear is needed: a string that was moved from has no specified content.
      if (depth == 0) elements.push_back(std::move(group)), group.clear();
      continue;
    }
    // The line end cut off above is put back, so that elements can later be joined with nothing
    // between them.
    elements.emplace_back(line).push_back('\n');
  }
  // A group still open at the end of the text is kept as the last element.
  if (!group.empty()) elements.push_back(std::move(group));
}

// The opening tag as HTML takes it: the namespace is implied there, so the
// page names no address at all.
std::string HtmlSvgTag(std::string open) {
  const std::string xmlns = " xmlns=\"http://www.w3.org/2000/svg\"";
  const std::size_t at = open.find(xmlns);
  if (at != std::string::npos) open.erase(at, xmlns.size());
  return open;
}

// `bytes` as a zlib stream (RFC 1950), in base 64. The frames' SVG is text that
// repeats itself from frame to frame: it packs to a few per cent.
std::string PackedBase64(const std::string& bytes) {
  // compressBound gives the largest size the result can have; compress2 then overwrites `size`
  // with the length really used, and the buffer is cut to it below.
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                6) != Z_OK) {
    // If zlib fails, the result is empty and the page gets an empty data block.
    return {};
  }
  packed.resize(size);
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Four digits for every three bytes begun, and a line end for every 57 bytes (19 groups of 3).
  out.reserve((packed.size() + 2) / 3 * 4 + packed.size() / 57 + 1);
  for (std::size_t i = 0; i < packed.size(); i += 3) {
    // Bytes past the end read as 0, which fills up the last group.
    const auto byte = [&](std::size_t k) {
      return k < packed.size() ? static_cast<unsigned char>(packed[k]) : 0u;
    };
    // Three bytes make 24 bits, cut into four digits of 6 bits. A last group of the single byte
    // 0x4D gives v = 0x4D0000, so the digits 19 and 16, "TQ", and then "==" for the two bytes that
    // are absent.
    const unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    out += kDigits[v >> 18 & 63];
    out += kDigits[v >> 12 & 63];
    out += i + 1 < packed.size() ? kDigits[v >> 6 & 63] : '=';
    out += i + 2 < packed.size() ? kDigits[v & 63] : '=';
    if ((i / 3 + 1) % 19 == 0) out += '\n';  // lines of 76 digits
  }
  return out;
}

}  // namespace

// Works in a single pass, so the '&' of a reference just written is not escaped again. As both
// quotes are covered, the result also fits inside a quoted attribute.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

HtmlPage::HtmlPage(std::string runName, int delayMs)
    : runName_(std::move(runName)), delayMs_(delayMs) {}

// Finds the section by a linear search or appends one with a default name, so sections stand on
// the page in the order their plots were first named or drawn. The reference points into a vector:
// it holds only until another section is added.
HtmlPage::Section& HtmlPage::SectionOf(int plot) {
  for (Section& s : sections_) {
    if (s.plot == plot) return s;
  }
  Section s;
  s.plot = plot;
  s.name = "Plot " + std::to_string(plot);
  sections_.push_back(std::move(s));
  return sections_.back();
}

void HtmlPage::NamePlot(int plot, std::string name) { SectionOf(plot).name = std::move(name); }

// Returns the index of an equal text already stored, or appends the text; the table's size before
// the push is then its index. The map copies the text as its key, so moving it into the table
// afterwards is fine. Indices stay valid because elements are not removed.
int HtmlPage::Element(std::string text) {
  const auto [it, added] = elementIndex_.try_emplace(text, static_cast<int>(elements_.size()));
  if (added) elements_.push_back(std::move(text));
  return it->second;
}

void HtmlPage::AddFrame(int number, int plot, std::string_view svg, std::string time) {
  std::string open;
  std::vector<std::string> parts;
  SplitSvg(svg, open, parts);
  Section& section = SectionOf(plot);
  // 0 means that the plot has no frame yet, so frame numbers must start at 1. The opening tag is
  // kept from this first frame only and serves all frames of the plot.
  if (section.first == 0) {
    section.first = number;
    section.svgOpen = HtmlSvgTag(std::move(open));
  }
  // Simply the latest number added: frames must come in ascending order for the page's "Frames 1
  // to 5" to be right.
  section.last = number;
  Frame frame;
  frame.number = number;
  frame.plot = plot;
  frame.time = std::move(time);
  // The elements keep their drawing order, since in SVG later ones cover earlier ones. The last
  // entry of `ranges` is the end of the current range: indices 0, 1, 3 give [0,1], then [0,2],
  // then [0,2,3,4].
  for (std::string& part : parts) {
    const int index = Element(std::move(part));
    if (!frame.ranges.empty() && frame.ranges.back() == index) {
      ++frame.ranges.back();  // runs on from the element before
    } else {
      frame.ranges.push_back(index);
      frame.ranges.push_back(index + 1);
    }
  }
  frames_.push_back(std::move(frame));
}

void HtmlPage::AddNotes(std::string heading, std::vector<std::string> lines) {
  notes_.push_back({std::move(heading), std::move(lines)});
}

void HtmlPage::AddTable(HtmlTable table) { tables_.push_back(std::move(table)); }

void HtmlPage::AddDownload(HtmlDownload download) { downloads_.push_back(std::move(download)); }

// Reverses SplitSvg: joins the elements of each range in order and adds the closing tag that the
// split dropped.
std::string HtmlPage::FrameSvg(const Frame& frame, const Section& section) const {
  std::string out = section.svgOpen + "\n";
  for (std::size_t i = 0; i + 1 < frame.ranges.size(); i += 2) {
    for (int k = frame.ranges[i]; k < frame.ranges[i + 1]; ++k) {
      out += elements_[static_cast<std::size_t>(k)];
    }
  }
  out += "</svg>";
  return out;
}

// Elements are written in table order, since the frames' ranges refer to them by position. Without
// frames both arrays are empty and the text is still valid JSON.
std::string HtmlPage::FrameData() const {
  std::string out = "{\"delay\":" + std::to_string(delayMs_) + ",\"elements\":[";
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (i) out += ',';
    AppendJsonString(out, elements_[i]);
  }
  out += "],\n\"frames\":[";
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    const Frame& f = frames_[i];
    if (i) out += ",\n";
    out += "{\"number\":" + std::to_string(f.number) + ",\"plot\":" + std::to_string(f.plot) +
           ",\"time\":";
    AppendJsonString(out, f.time);
    out += ",\"ranges\":[";
    for (std::size_t k = 0; k < f.ranges.size(); ++k) {
      if (k) out += ',';
      out += std::to_string(f.ranges[k]);
    }
    out += "]}";
  }
  out += "]}";
  return out;
}

std::string HtmlPage::Render() const {
  const std::string title = "SKETRAN: " + runName_;
  const int count = FrameCount();
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + HtmlEscaped(title) + "</title>\n<style>\n";
  out += kHtmlStyle;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>" + HtmlEscaped(title) + "</h1>\n";
  // Marked hidden, since the controls do nothing without script.
  out += "<nav class=\"controls\" aria-label=\"Frames\" hidden>\n";
  out +=
      "<button type=\"button\" id=\"first\" title=\"First frame (Home)\">First</button>\n"
      "<button type=\"button\" id=\"previous\" title=\"Previous frame (Left)\">Back</button>\n"
      "<button type=\"button\" id=\"play\" title=\"Play or pause (Space)\">Play</button>\n"
      "<button type=\"button\" id=\"next\" title=\"Next frame (Right)\">Next</button>\n"
      "<button type=\"button\" id=\"last\" title=\"Last frame (End)\">Last</button>\n";
  // The upper end is at least 1, so that it does not fall below the lower end when there are no
  // frames.
  out += "<input type=\"range\" id=\"slider\" min=\"1\" max=\"" +
         std::to_string(std::max(count, 1)) + "\" value=\"1\" aria-label=\"Frame\">\n";
  out += "<span id=\"position\">Frame 1 of " + std::to_string(count) + "</span>\n";
  out += "<span id=\"time\"></span>\n</nav>\n";
  out +=
      "<noscript><p class=\"note\">The frame controls need script: each plot shows its first "
      "frame.</p></noscript>\n</header>\n<main>\n";
  if (frames_.empty()) out += "<p class=\"note\">The run has no frame to show.</p>\n";
  bool first = true;
  for (const Section& s : sections_) {
    // A plot that was named but got no frame is left out.
    if (s.first == 0) continue;
    const Frame* shown = nullptr;
    for (const Frame& f : frames_) {
      // s.first was taken from an added frame, so the search finds one.
      if (f.number == s.first) shown = &f;
    }
    out += "<section class=\"plot\" id=\"plot-" + std::to_string(s.plot) + "\">\n<h2>" +
           HtmlEscaped(s.name) + "</h2>\n<p class=\"frames\">" +
           (s.first == s.last
                ? "Frame " + std::to_string(s.first)
                : "Frames " + std::to_string(s.first) + " to " + std::to_string(s.last)) +
           "</p>\n";
    // An id must be unique in a document, so only the first figure written gets it.
    out += std::string("<div class=\"figure\"") + (first ? " id=\"frame\"" : "") + " data-plot=\"" +
           std::to_string(s.plot) + "\" data-frame=\"" + std::to_string(s.first) + "\">\n";
    // Goes in as markup, unescaped: the texts in the SVG must already be escaped when the frame is
    // added.
    if (shown) out += FrameSvg(*shown, s);
    out += "\n</div>\n</section>\n";
    first = false;
  }
  for (const Notes& n : notes_) {
    out += "<section class=\"notes\">\n<h2>" + HtmlEscaped(n.heading) + "</h2>\n";
    for (const std::string& line : n.lines) out += "<p>" + HtmlEscaped(line) + "</p>\n";
    out += "</section>\n";
  }
  for (const HtmlTable& t : tables_) {
    out += "<section class=\"table\">\n<table>\n<caption>" + HtmlEscaped(t.caption) +
           "</caption>\n<thead><tr>";
    for (const std::string& h : t.header) out += "<th>" + HtmlEscaped(h) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const auto& row : t.rows) {
      out += "<tr>";
      for (const std::string& cell : row) out += "<td>" + HtmlEscaped(cell) + "</td>";
      out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n</section>\n";
  }
  if (!downloads_.empty()) {
    out += "<section class=\"downloads\">\n<h2>Curves as CSV</h2>\n<ul>\n";
    for (const HtmlDownload& d : downloads_) {
      // The file name is escaped for the attribute; the link needs no such step, as DataLink
      // encodes quotes, '&' and '<'.
      out += "<li><a download=\"" + HtmlEscaped(d.fileName) + "\" href=\"" + DataLink(d.text) +
             "\">" + HtmlEscaped(d.fileName) + "</a></li>\n";
    }
    out += "</ul>\n</section>\n";
  }
  // The browser does not run a script element of this type, it only keeps its text. Base 64 has no
  // '<', so the data cannot close the element.
  out += "</main>\n<script type=\"application/octet-stream\" id=\"frames-data\">\n";
  out += PackedBase64(FrameData());
  out += "\n</script>\n<script>\n";
  // Placed after the data block, which is therefore already in the document when the script runs.
  out += kHtmlScript;
  out += "</script>\n</body>\n</html>\n";
  return out;
}

}  // namespace plotter
