#pragma once
// What a frame is shown on. The drawing context draws each frame once, into
// pixels and into a record of its drawing operations, and hands the finished
// frame to every device the user chose: the terminal, PNG or SVG files, an
// animated GIF, memory (for the tests).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/framebuffer.h"
#include "system/status.h"

namespace graphics {

// Device calls end in a sys::Status. A device that offers no graphics mode
// here (standard output is no terminal) fails with sys::Code::kNotSupported,
// and the program says so in its own words. A file or folder that could not
// be made or written fails as DeviceFailure makes it.

// The failure of `path`, which could not be made or written, because of
// `reason`: "PATH: REASON", the one line the program writes. `err`: errno's
// value when the system refused, else 0.
inline sys::Status DeviceFailure(const std::string& path, const std::string& reason, int err = 0) {
  return sys::Status::Failure(sys::Code::kIOError, path + ": " + reason, err);
}

// A text drawn on the frame, kept so that a character-cell rendering can show
// it as real characters instead of shapes a few cells high.
struct FrameText {
  int x = 0, y = 0;  // top left pixel
  int width = 0, height = 0;
  std::uint8_t colour = 15;
  std::string text;
  std::vector<int> charX;  // left pixel of each character
};

// One drawing operation as a vector primitive, in pixel coordinates with the
// origin at the top left (unrounded, as the raster received them). Lines and
// rectangle outlines carry their line-style mask; a text carries its face.
struct DrawOp {
  enum class Kind { kLine, kFillRect, kOutlineRect, kText };
  Kind kind = Kind::kLine;
  std::uint8_t colour = 15;
  std::uint16_t mask = 0xFFFF;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // line ends, or two opposite corners
  // kLine: the pattern's pixel at the line's start (SetPatternCarried), and
  // whether the line goes on from the one before it on the same path.
  int phase = 0;
  bool continued = false;
  // kText: where and what (x, y, width, height of the character cells).
  FrameText text;
  std::string typeface;
  // Pixels each character's bitmap covers (right < left: none), so that a
  // character a later fill hides can be left out.
  struct Ink {
    int left, top, right, bottom;
  };
  std::vector<Ink> ink;
  int ascent = 0;  // cell top to baseline
  int weight = 400;
  bool italic = false;
};

// A frame as it is handed to the devices, valid during the call only.
struct FinishedFrame {
  int number = 0;           // 1 for the first frame of the run
  const std::string& name;  // what file names start with (the program's base name)
  const Framebuffer& pixels;
  // Devices that show texts apart (NeedsTextsApart) get the frame without
  // them and the texts still visible; for others these are the pixels and
  // an empty list.
  const Framebuffer& withoutTexts;
  const std::vector<FrameText>& texts;
  // Everything drawn since the screen was last cleared, in drawing order
  // (empty unless a device NeedsDrawOps).
  const std::vector<DrawOp>& ops;
  int plot = 0;  // which plot of the run the frame belongs to (see StartPlot)
  // `pixels` for a device that keeps them beyond the call (a writer on
  // another thread): holding this costs no copy, and the buffer is not
  // written again until every holder has let go.
  std::shared_ptr<const Framebuffer> shared;

  // The pixels to keep: `shared`, or a copy for a frame made without.
  std::shared_ptr<const Framebuffer> Keep() const {
    return shared ? shared : std::make_shared<const Framebuffer>(pixels);
  }
};

// What the user answered at a wait. kReadLine: the device reads no keys; the
// program reads its line as before. kEnded: the input has ended.
enum class UserAnswer { kReadLine, kGoOn, kQuit, kEnded };

class Device {
 public:
  virtual ~Device() = default;

  // Gets ready for a run. `width` and `height` hold the size asked for; a
  // device that has a size of its own (a terminal showing pictures) sets it.
  virtual sys::Status Open(int& width, int& height) = 0;
  // Takes one finished frame.
  virtual sys::Status Present(const FinishedFrame& frame) = 0;
  // Ends the run: files still open are completed. Safe to call more than once.
  virtual sys::Status Close() { return sys::Status::Ok(); }

  // True when the program should wait for the user after each frame.
  virtual bool WaitsForUser() const { return false; }
  // The wait itself, after Present, on a device that WaitsForUser.
  virtual UserAnswer AwaitUser() { return UserAnswer::kReadLine; }
  // True when texts are shown as characters, apart from the picture.
  virtual bool NeedsTextsApart() const { return false; }
  // True when the device draws from the vector record (FinishedFrame::ops);
  // without such a device no record is kept, so that a frame of very many
  // lines (a long history) takes no memory beyond its pixels.
  virtual bool NeedsDrawOps() const { return false; }
};

}  // namespace graphics
