#include "graphics/svg_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/code_page_text.h"
#include "graphics/raster.h"

namespace graphics {
namespace {

// Pixel centres lie on whole numbers; halves round up, as in the raster.
long long RoundPixel(double v) { return static_cast<long long>(std::floor(v + 0.5)); }

std::string Colour(std::uint8_t index) {
  const Rgb& c = kPalette[std::min<std::uint8_t>(index, 15)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", v);
  return text;
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Code-page bytes beyond ASCII as the characters they stand for; control characters,
        // which XML does not allow, and unassigned bytes as a question mark, as on the terminal.
        if (c >= 0x20 && c < 0x7f) {
          out += ch;
        } else {
          const std::string character = c >= 0x80 ? FontCharacterUtf8(c) : std::string();
          out += character.empty() ? "?" : character;
        }
    }
  }
}

// stroke-dasharray and offset for a line-style mask: pixel i of a line is
// set when bit 15 - (i mod 16) is. Lengths are in pixels along the line's
// longer axis (as the raster counts them), scaled by `scale` to lengths
// along the line, which starts half a pixel before its first pixel centre.
// `shift` moves the pattern on along the line (a polyline through pixel
// centres starts half a pixel after the first pixel's edge).
std::string DashAttributes(std::uint16_t mask, long long skipped, double scale, double shift = 0) {
  if (mask == 0xFFFF) return {};
  auto bit = [&](int i) { return (mask >> (15 - ((i % 16 + 16) % 16))) & 1; };
  int start = 0;  // a set bit after a clear one
  while (!(bit(start) && !bit(start - 1))) ++start;
  std::vector<int> runs;
  for (int i = 0; i < 16;) {
    const int value = bit(start + i);
    int run = 0;
    for (; i < 16 && bit(start + i) == value; ++i) ++run;
    runs.push_back(run);
  }
  // A pattern that repeats within the mask (F0F0 is 4 on, 4 off) is
  // written once.
  while (runs.size() % 4 == 0 &&
         std::equal(runs.begin(), runs.begin() + runs.size() / 2, runs.begin() + runs.size() / 2)) {
    runs.resize(runs.size() / 2);
  }
  std::string dashes;
  for (int run : runs) dashes += (dashes.empty() ? "" : " ") + Number(run * scale);
  const long long offset = ((skipped - start) % 16 + 16) % 16;
  std::string attributes = " stroke-dasharray=\"" + dashes + "\"";
  if (offset != 0 || shift != 0)
    attributes += " stroke-dashoffset=\"" + Number(offset * scale + shift) + "\"";
  return attributes;
}

class SvgWriter {
 public:
  SvgWriter(int width, int height) : width_(width), height_(height) {}

  std::string Render(const std::vector<DrawOp>& ops, std::string_view title) {
    out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) +
            "\" height=\"" + std::to_string(height_) + "\" viewBox=\"0 0 " +
            std::to_string(width_) + " " + std::to_string(height_) +
            "\" shape-rendering=\"crispEdges\">\n";
    out_ += "<title>";
    AppendEscaped(out_, title);
    out_ += "</title>\n";
    const std::string body = Elements(ops);
    out_ += body;
    out_ += "</svg>\n";
    return std::move(out_);
  }

  // The frame's shapes without the document around them: the ground and then
  // every operation a later fill does not wholly hide.
  std::string Elements(const std::vector<DrawOp>& ops) {
    std::string document = std::move(out_);
    out_.clear();
    const std::vector<bool> hidden = Hidden(ops);
    const Box whole{0, 0, width_ - 1.0, height_ - 1.0};
    if (!CoveredLater(ops, whole, 0))
      out_ += "<rect width=\"" + std::to_string(width_) + "\" height=\"" + std::to_string(height_) +
              "\" fill=\"" + Colour(0) + "\"/>\n";
    std::vector<DrawOp> visible;
    visible.reserve(ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i)
      if (!hidden[i]) visible.push_back(ops[i]);
    for (std::size_t i = 0; i < visible.size();) i = Element(visible, i);
    std::swap(document, out_);
    return document;
  }

 private:
  // Writes the element starting at ops[i]; returns the index after it.
  std::size_t Element(const std::vector<DrawOp>& ops, std::size_t i) {
    const DrawOp& op = ops[i];
    switch (op.kind) {
      case DrawOp::Kind::kFillRect:
        FillRect(op);
        return i + 1;
      case DrawOp::Kind::kOutlineRect:
        Outline(op);
        return i + 1;
      case DrawOp::Kind::kText:
        Text(op);
        return i + 1;
      case DrawOp::Kind::kLine:
        return Curve(ops, i);
    }
    return i + 1;
  }

  void Rect(long long left, long long top, long long right, long long bottom,
            const std::string& attributes) {
    left = std::max<long long>(left, -1);
    top = std::max<long long>(top, -1);
    right = std::min<long long>(right, width_);
    bottom = std::min<long long>(bottom, height_);
    if (left > right || top > bottom) return;
    out_ += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
            std::to_string(right - left + 1) + "\" height=\"" + std::to_string(bottom - top + 1) +
            "\"" + attributes + "/>\n";
  }

  void FillRect(const DrawOp& op) {
    Rect(RoundPixel(std::min(op.x0, op.x1)), RoundPixel(std::min(op.y0, op.y1)),
         RoundPixel(std::max(op.x0, op.x1)), RoundPixel(std::max(op.y0, op.y1)),
         " fill=\"" + Colour(op.colour) + "\"");
  }

  // A solid outline is one rectangle through the pixel centres; a dashed one
  // is four lines, each starting the pattern afresh, as the raster draws it.
  void Outline(const DrawOp& op) {
    const long long left = RoundPixel(std::clamp(std::min(op.x0, op.x1), -2.0, width_ + 1.0));
    const long long right = RoundPixel(std::clamp(std::max(op.x0, op.x1), -2.0, width_ + 1.0));
    const long long top = RoundPixel(std::clamp(std::min(op.y0, op.y1), -2.0, height_ + 1.0));
    const long long bottom = RoundPixel(std::clamp(std::max(op.y0, op.y1), -2.0, height_ + 1.0));
    if (op.mask == 0xFFFF) {
      if (left == right || top == bottom) {
        Rect(left, top, right, bottom, " fill=\"" + Colour(op.colour) + "\"");
        return;
      }
      out_ += "<rect x=\"" + Number(left + 0.5) + "\" y=\"" + Number(top + 0.5) + "\" width=\"" +
              std::to_string(right - left) + "\" height=\"" + std::to_string(bottom - top) +
              "\" fill=\"none\" stroke=\"" + Colour(op.colour) + "\"/>\n";
      return;
    }
    const double edges[4][4] = {{double(left), double(top), double(right), double(top)},
                                {double(right), double(top), double(right), double(bottom)},
                                {double(left), double(bottom), double(right), double(bottom)},
                                {double(left), double(top), double(left), double(bottom)}};
    for (const auto& e : edges) {
      DrawOp edge = op;
      edge.x0 = e[0];
      edge.y0 = e[1];
      edge.x1 = e[2];
      edge.y1 = e[3];
      Line(edge);
    }
  }

  void Line(const DrawOp& op) {
    if (op.mask == 0) return;
    PixelLine l;
    if (!ClipToFrame(op.x0, op.y0, op.x1, op.y1, width_, height_, l)) return;
    const long long major = std::max(std::llabs(l.bx - l.ax), std::llabs(l.by - l.ay));
    if (major == 0) {
      if ((op.mask >> (15 - (l.skipped + op.phase) % 16)) & 1) {
        Rect(l.ax, l.ay, l.ax, l.ay, " fill=\"" + Colour(op.colour) + "\"");
      }
      return;
    }
    // From the outer edge of the first pixel to that of the last, along the
    // longer axis, so that butt ends cover exactly the raster's pixels.
    const double ux = double(l.bx - l.ax) / major, uy = double(l.by - l.ay) / major;
    const double scale = std::hypot(ux, uy);
    out_ += "<line x1=\"" + Number(l.ax + 0.5 - ux / 2) + "\" y1=\"" + Number(l.ay + 0.5 - uy / 2) +
            "\" x2=\"" + Number(l.bx + 0.5 + ux / 2) + "\" y2=\"" + Number(l.by + 0.5 + uy / 2) +
            "\" stroke=\"" + Colour(op.colour) + "\"" +
            DashAttributes(op.mask, l.skipped + op.phase, scale) + "/>\n";
  }

  // A curve: lines of one colour and line style, each starting where the
  // last ended (a dashed one on a path whose pattern goes on), with the
  // markers drawn between them. One polyline, then its markers.
  std::size_t Curve(const std::vector<DrawOp>& ops, std::size_t i) {
    const DrawOp& first = ops[i];
    std::vector<const DrawOp*> lines{&first};
    std::vector<const DrawOp*> markers;
    std::size_t next = i + 1;
    for (; next < ops.size(); ++next) {
      const DrawOp& op = ops[next];
      if (op.colour != first.colour) break;
      if (op.kind == DrawOp::Kind::kOutlineRect && op.mask == 0xFFFF) {
        markers.push_back(&op);
      } else if (op.kind == DrawOp::Kind::kLine && op.mask == first.mask &&
                 (op.mask == 0xFFFF || op.continued) && op.x0 == lines.back()->x1 &&
                 op.y0 == lines.back()->y1) {
        lines.push_back(&op);
      } else {
        break;
      }
    }
    // Points far outside are drawn as the raster draws them, line by line.
    bool inside = true;
    for (const DrawOp* l : lines) {
      for (double v : {l->x0, l->y0, l->x1, l->y1}) inside = inside && std::fabs(v) < 1e6;
    }
    if (lines.size() < 2 || !inside || first.mask == 0) {
      for (std::size_t k = i; k < next; ++k) Element1(ops[k]);
      return next;
    }
    out_ += "<g stroke=\"" + Colour(first.colour) + "\">\n<polyline points=\"";
    out_ += Number(RoundPixel(first.x0) + 0.5) + "," + Number(RoundPixel(first.y0) + 0.5);
    for (const DrawOp* l : lines) {
      out_ += " " + Number(RoundPixel(l->x1) + 0.5) + "," + Number(RoundPixel(l->y1) + 0.5);
    }
    if (first.mask == 0xFFFF) {
      out_ += "\" fill=\"none\" stroke-linecap=\"square\" stroke-linejoin=\"round\"/>\n";
    } else {
      // Dashes measured along the path, which starts at the first pixel's
      // centre, with butt ends so that each dash is as long as its pixels.
      out_ += "\" fill=\"none\" stroke-linejoin=\"round\"" +
              DashAttributes(first.mask, first.phase, 1, 0.5) + "/>\n";
    }
    for (const DrawOp* m : markers) Outline(*m);
    out_ += "</g>\n";
    return next;
  }

  void Element1(const DrawOp& op) {
    if (op.kind == DrawOp::Kind::kLine) {
      Line(op);
    } else {
      Outline(op);
    }
  }

  // A text in a sans-serif face at the bitmap face's pixel size, one string
  // at the place of its first character, spaced to the width the bitmap face
  // gave it (textLength), so that it neither runs into its neighbours nor
  // closes its word gaps; blanks at either end are left out, the blanks
  // between words kept.
  void Text(const DrawOp& op) {
    const FrameText& t = op.text;
    const std::size_t begin = t.text.find_first_not_of(' ');
    if (begin == std::string::npos) return;
    const std::size_t end = t.text.find_last_not_of(' ') + 1;
    auto charX = [&](std::size_t i) { return i < t.charX.size() ? t.charX[i] : t.x + t.width; };
    const int left = charX(begin), width = charX(end) - left;
    out_ += "<text x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(t.y + op.ascent) +
            "\" font-family=\"Helvetica, Arial, 'Liberation Sans', 'Nimbus Sans', sans-serif\" "
            "font-size=\"" +
            std::to_string(t.height) + "\"";
    if (width > 0) out_ += " textLength=\"" + std::to_string(width) + "\"";
    if (op.weight >= 700) out_ += " font-weight=\"bold\"";
    if (op.italic) out_ += " font-style=\"italic\"";
    out_ += " fill=\"" + Colour(op.colour) + "\" xml:space=\"preserve\">";
    AppendEscaped(out_, std::string_view(t.text).substr(begin, end - begin));
    out_ += "</text>\n";
  }

  // Pixels an operation may touch, clamped to just outside the frame.
  struct Box {
    double left, top, right, bottom;
  };
  Box Bounds(const DrawOp& op) const {
    double left = std::min(op.x0, op.x1), right = std::max(op.x0, op.x1);
    double top = std::min(op.y0, op.y1), bottom = std::max(op.y0, op.y1);
    if (op.kind == DrawOp::Kind::kText) {
      left = op.text.x;
      top = op.text.y;
      right = op.text.x + op.text.width - 1;
      bottom = op.text.y + op.text.height - 1;
    }
    auto clampX = [&](double v) { return std::clamp(std::floor(v + 0.5), -2.0, width_ + 1.0); };
    auto clampY = [&](double v) { return std::clamp(std::floor(v + 0.5), -2.0, height_ + 1.0); };
    return {clampX(left), clampY(top), clampX(right), clampY(bottom)};
  }
  // True when a fill after ops[from - 1] covers every pixel of `box` that
  // lies on the frame.
  bool CoveredLater(const std::vector<DrawOp>& ops, Box box, std::size_t from) const {
    box = {std::max(box.left, 0.0), std::max(box.top, 0.0), std::min(box.right, width_ - 1.0),
           std::min(box.bottom, height_ - 1.0)};
    for (std::size_t j = from; j < ops.size(); ++j) {
      if (ops[j].kind != DrawOp::Kind::kFillRect) continue;
      const Box f = Bounds(ops[j]);
      if (f.left <= box.left && f.top <= box.top && f.right >= box.right && f.bottom >= box.bottom)
        return true;
    }
    return false;
  }
  // The operations a later fill hides wholly: they would only add bytes and
  // confuse whoever edits the file.
  std::vector<bool> Hidden(const std::vector<DrawOp>& ops) const {
    std::vector<std::size_t> fills;
    for (std::size_t j = 0; j < ops.size(); ++j)
      if (ops[j].kind == DrawOp::Kind::kFillRect) fills.push_back(j);
    std::vector<bool> hidden(ops.size(), false);
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const Box b = Bounds(ops[i]);
      const auto later = std::upper_bound(fills.begin(), fills.end(), i);
      for (auto j = later; j != fills.end(); ++j) {
        const Box f = Bounds(ops[*j]);
        const Box on{std::max(b.left, 0.0), std::max(b.top, 0.0), std::min(b.right, width_ - 1.0),
                     std::min(b.bottom, height_ - 1.0)};
        if (f.left <= on.left && f.top <= on.top && f.right >= on.right && f.bottom >= on.bottom) {
          hidden[i] = true;
          break;
        }
      }
    }
    return hidden;
  }

  int width_, height_;
  std::string out_;
};

}  // namespace

std::string SvgTitle(const FinishedFrame& frame) {
  return frame.name + ", frame " + std::to_string(frame.number);
}

std::string RenderSvg(const FinishedFrame& frame) {
  return RenderSvg(frame.ops, frame.pixels.width, frame.pixels.height, SvgTitle(frame));
}

std::string RenderSvg(const std::vector<DrawOp>& ops, int width, int height,
                      std::string_view title) {
  return SvgWriter(width, height).Render(ops, title);
}

std::string SvgElements(const std::vector<DrawOp>& ops, int width, int height) {
  return SvgWriter(width, height).Elements(ops);
}

namespace {

// A frame's record to format on a writer thread.
struct SvgJob {
  std::vector<DrawOp> ops;
  int width = 0, height = 0;
  std::string title, path, svg;

  sys::Status Code() {
    svg = RenderSvg(ops, width, height, title);
    return sys::Status::Ok();
  }
  std::string_view Bytes() const { return svg; }
};

}  // namespace

class SvgWorker : public FrameFileWriter<SvgJob> {
  using FrameFileWriter::FrameFileWriter;
};

SvgDevice::SvgDevice(std::string dir, bool force) : files_(std::move(dir), ".svg", force) {}

SvgDevice::~SvgDevice() = default;

sys::Status SvgDevice::Present(const FinishedFrame& frame) {
  if (!worker_) worker_ = std::make_unique<SvgWorker>(files_.force());
  std::string path = files_.Path(frame.name, frame.number);
  return worker_->Hand([&](SvgJob& job) {
    job.ops = frame.ops;
    job.width = frame.pixels.width;
    job.height = frame.pixels.height;
    job.title = SvgTitle(frame);
    job.path = std::move(path);
  });
}

sys::Status SvgDevice::Close() { return FinishFrameFiles(worker_, files_); }

}  // namespace graphics
