#pragma once
// The look of the plots as a set of drawing parameters: the colours, the
// faces, the tick rule and which texts show. The stated look is the default
// set; `--style report` gives frames for reports and slides, and `--units`
// the units the axis titles and CSV headers claim.

#include <cstdint>
#include <string>
#include <string_view>

namespace plotter {

// The results files carry no units; the user says which system they are in.
enum class Units { kNone, kUs, kSi };

// What a quantity is measured in, for titles and headers.
enum class Measure { kLength, kStress, kTime, kNone };

// "ft", "lb/ft\xB2" (code-page byte of the superscript two), "days", ...;
// empty without units or for a ratio.
std::string UnitText(Units units, Measure measure);
// The same for a CSV header: "ft", "lb_per_ft2", "kPa", "days".
std::string UnitName(Units units, Measure measure);

struct PlotStyle {
  // Palette indices.
  int groundColour = 7;     // the whole window
  int boxColour = 8;        // the data box
  int boxFrameColour = -1;  // its outline and the ticks; -1: none
  int gridColour = 7;
  std::uint16_t gridPattern = 0xF0F0;
  int textColour = 1;
  int levelColour = 4;
  int surveyColour = 14;
  // The curve colours stand for themselves (the classic sequence); else each
  // number of the sequence picks a colour that shows on a white ground.
  bool reportColours = false;

  // Font size parts.
  std::string timeFont = "h12w7b";
  std::string titleFont = "h18w9b";
  std::string smallFont = "h10w5b";  // axis titles, value labels, prompt
  std::string tickFont = "h10w5b";

  bool prompt = true;  // "Press Return to Continue"
  bool eraser = true;  // the box that wipes the time label's number
  // Round ticks (1, 2 or 5 times a power of ten, one number form per axis,
  // tick marks at the box) instead of the eleven tenths of the range, and
  // the titles centred, in the largest face that fits.
  bool roundTicks = false;
  // A key of every curve's time in its colour instead of the latest time.
  bool timeKey = false;
  Units units = Units::kNone;

  // The palette index a curve of sequence number `colour` is drawn in.
  int CurveInk(int colour) const;
};

// The stated look.
PlotStyle StatedStyle(Units units = Units::kNone);
// White ground, dark box frame and ticks, curves of at least 3:1 contrast,
// round ticks in faces that grow with the frame, a key of times, no prompt.
PlotStyle ReportStyle(int width, int height, Units units);

// "us", "si" or empty, as the command line gives them.
Units UnitsNamed(std::string_view name);

// What the command line asks of the look: the report style, the units.
struct PlotLook {
  bool report = false;
  Units units = Units::kNone;
};
// The style of a look on a frame of `width` x `height` pixels.
PlotStyle StyleOf(const PlotLook& look, int width, int height);

}  // namespace plotter
