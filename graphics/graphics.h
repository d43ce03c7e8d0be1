#pragma once
// Our raster graphics library: a 16-colour framebuffer with the classic
// drawing operations, Windows bitmap fonts, and the devices a frame is shown
// on (the terminal, PNG files, memory). It knows nothing of what is plotted.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/device.h"
#include "graphics/framebuffer.h"

namespace graphics {

// Where frames go. Without a file option the terminal is the device; PNG,
// SVG and GIF output combine, and each frame is drawn once for all of them.
struct DeviceOptions {
  enum class Kind { kTerminal, kPng, kMemory };
  DeviceOptions(Kind kind = Kind::kTerminal, std::string pngDir = {}, int width = 640,
                int height = 480)
      : kind(kind), pngDir(std::move(pngDir)), width(width), height(height) {}

  Kind kind;           // kMemory: the tests' device, beside any file device
  std::string pngDir;  // frames as pngDir/<frame name>-NNNN.png
  int width;           // size of the mode in pixels, but for a terminal showing pictures
  int height;
  std::string svgDir;   // frames as svgDir/<frame name>-NNNN.svg
  std::string gifFile;  // the whole run as one animated GIF
  int delayMs = 500;    // GIF: time each frame shows
  // False when the program writes output of its own instead of pictures
  // (curves as CSV files): the terminal is then not chosen by default.
  bool terminalWhenAlone = true;
  // Root writes over output files without any write bit (refused otherwise,
  // as for anyone else).
  bool force = false;
};

// Limits of --delay, in milliseconds: browsers show a GIF frame of less than
// 20 ms for 100 ms, so a shorter delay would run slower, not faster.
constexpr int kMinDelayMs = 20;
constexpr int kMaxDelayMs = 600000;

// Limits of --size, per side in pixels.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 8192;

enum class OptionsResult { kOk, kHelp, kError };

// An option of the program's own that takes a value, taken off the command
// line with the library's (so that both count as known options): `take` gets
// the value and returns an error message, or nothing.
struct ProgramOption {
  const char* name;
  std::function<std::string(const std::string& value)> take;
};

// Takes the library's own options (--png DIR, --svg DIR, --gif FILE,
// --delay MS, --size WxH, --force, and the program's `programOptions`, also as --png=DIR and so on,
// and --help or -h) off the command line, so that the program counts only its own arguments
// afterwards; "--" ends them (and is taken too). kHelp: --help was given (print
// DeviceOptionsHelp()). kError: a malformed or unknown option (any other argument starting with
// "--"); `message` says which.
OptionsResult TakeDeviceOptions(int& argc, char** argv, DeviceOptions& options,
                                std::string& message,
                                const std::vector<ProgramOption>& programOptions = {});
// Lines explaining the options, for the program's --help.
std::string DeviceOptionsHelp();

class FontRegistry;

// One drawing context on one device. Coordinates of MoveTo, LineTo and
// Rectangle are window coordinates (see SetWindow); MoveToPixel takes pixels
// with the origin at the top left. Results of the drawing operations are not
// reported, as in the classic libraries; only mode, font and frame operations
// have results.
class Graphics {
 public:
  explicit Graphics(const DeviceOptions& options);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Adds a device beside those the options chose (before EnterGraphicsMode).
  void AddDevice(std::unique_ptr<Device> device);

  // Switches to the graphics mode of highest resolution the devices offer:
  // the terminal's pixel size where it shows pictures, else the size of the
  // options (640 x 480 unless --size). The frame starts cleared, with the
  // pixel window (y downward), colour 15 and the solid line style. False when
  // no graphics mode can be set (standard output not a terminal), or when a
  // device cannot start (Failure() then says why); the screen is unchanged.
  bool EnterGraphicsMode();
  // Back to the default (text) mode; files still open are completed. Safe
  // to call more than once, and also run by the destructor and on fatal
  // signals.
  void LeaveGraphicsMode();
  int PixelsAcross() const;  // width of the mode; 0 before EnterGraphicsMode
  int PixelsDown() const;    // height of the mode

  // Name that PNG frames carry before their number (the program's base name).
  void SetFrameName(std::string name);
  // Shows the frame drawn so far on every device. True when the caller
  // should now wait for the user (terminal); false when the frames go to
  // files or to memory and the program goes straight on, and also once a
  // device has failed (see Failure(): the run should end).
  bool PresentFrame();
  // After PresentFrame gave true: the wait, on the first device that waits.
  UserAnswer AwaitUser();
  // The frames from here on belong to a new plot (a viewer's Home key goes
  // back to the first of them).
  void StartPlot();
  // Frames presented so far; the frame being drawn is FramesPresented() + 1.
  int FramesPresented() const;
  // The first failure of a device (a folder or file that cannot be made or
  // written, a full disk), or an ok status. After a failure nothing more is
  // presented.
  const sys::Status& Failure() const;
  // The options the library was made with.
  const DeviceOptions& Options() const;

  // Registers the .FON/.FNT files matching `pattern` (a path whose last part
  // may hold * and ?). Returns the number of faces registered, negative when
  // none could be registered.
  int RegisterFonts(const std::string& pattern);
  // Selects a registered face by option string: t'name' typeface, hN height,
  // wN width (average, in pixels), b best fit (same typeface first, then the
  // nearest height, then the nearest width; without b all given items must
  // match exactly), also nN (the N-th face), f / p (fixed / proportional).
  // 0 on success, negative on failure (the font in force stays).
  int SelectFont(std::string_view options);

  // Colour of what is drawn next; above 15 draws as 15, below 0 as 0.
  void SetColor(int index);
  // Bit 15 first, repeating pixel by pixel; each line and each rectangle edge
  // starts the pattern afresh.
  void SetLineStyle(std::uint16_t mask);
  // With `carried`, a LineTo goes on with the pattern where the line before
  // it left off (a dashed curve of many points keeps its rhythm, and a vector
  // device can draw it as one dashed path); a MoveTo starts it afresh. Off at
  // the start of the mode: each line starts the pattern afresh.
  void SetPatternCarried(bool carried);
  void ClearScreen();  // all pixels colour 0
  // Maps the world rectangle onto the whole screen: left on pixel column 0,
  // right on the last; yUp: top on row 0 and bottom on the last row (else
  // bottom on row 0). A window without extent (equal left and right, or
  // bottom and top, or numbers that are not finite) maps nothing: MoveTo,
  // LineTo and Rectangle then draw nothing until a proper window is set.
  void SetWindow(bool yUp, double left, double bottom, double right, double top);
  void MoveTo(double x, double y);  // sets the current position
  // Line from the current position, which then moves to (x, y); clipped.
  void LineTo(double x, double y);
  // Outline (in the line style) or filled (solid) rectangle by two corners.
  void Rectangle(bool filled, double x1, double y1, double x2, double y2);
  void MoveToPixel(int x, int y);  // current position in pixels, origin top left
  // Draws text in the selected font and current colour, top left corner of
  // its character cells at the current position, which moves on by the
  // text's width; characters are code-page bytes. Nothing without a font.
  void OutText(std::string_view text);
  // Width in pixels of `text` in the selected font, and the font's cell
  // height; 0 without a font.
  int TextWidth(std::string_view text) const;
  int TextHeight() const;

  const Framebuffer& Frame() const;  // the frame as drawn so far
  // kMemory only: a copy of every frame presented so far, in order.
  const std::vector<Framebuffer>& PresentedFrames() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace graphics
