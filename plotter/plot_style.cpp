#include "plotter/plot_style.h"

#include <algorithm>

namespace plotter {

std::string UnitText(Units units, Measure measure) {
  if (units == Units::kNone) return {};
  switch (measure) {
    case Measure::kLength:
      return units == Units::kUs ? "ft" : "m";
    case Measure::kStress:
      return units == Units::kUs ? "lb/ft\xB2" : "kPa";
    case Measure::kTime:
      return "days";
    case Measure::kNone:
      break;
  }
  return {};
}

std::string UnitName(Units units, Measure measure) {
  if (units == Units::kUs && measure == Measure::kStress) return "lb_per_ft2";
  return UnitText(units, measure);
}

int PlotStyle::CurveInk(int colour) const {
  if (!reportColours) return colour;
  // By the classic sequence 1..7, 9..16: blue, red, green, magenta, brown,
  // light blue, light red, dark grey, black, then again; each at least 3:1
  // against white.
  static constexpr int kInks[17] = {0, 1, 4, 2, 5, 6, 9, 12, 0, 8, 0, 1, 4, 2, 5, 6, 9};
  return colour >= 0 && colour <= 16 ? kInks[colour] : 1;
}

PlotStyle StatedStyle(Units units) {
  PlotStyle style;
  style.units = units;
  return style;
}

PlotStyle ReportStyle(int width, int height, Units units) {
  PlotStyle style;
  style.groundColour = 15;
  style.boxColour = 15;
  style.boxFrameColour = 0;
  style.gridColour = 7;
  style.gridPattern = 0xFFFF;
  style.textColour = 0;
  style.levelColour = 8;
  style.surveyColour = 0;
  style.reportColours = true;
  // The faces grow with the frame: twice the classic labels at 640 x 480,
  // the classic ones where a smaller frame has no room for more.
  const int side = std::min(width * 3 / 4, height);
  const bool large = side >= 450, medium = side >= 300;
  style.titleFont = large ? "h18w9b" : medium ? "h12w7b" : "h10w5b";
  style.tickFont = large ? "h18w9b" : medium ? "h12w7b" : "h10w5b";
  style.smallFont = large ? "h12w7b" : "h10w5b";
  style.timeFont = large ? "h12w7b" : "h10w5b";
  style.prompt = false;
  style.eraser = false;
  style.roundTicks = true;
  style.timeKey = true;
  style.units = units;
  return style;
}

PlotStyle StyleOf(const PlotLook& look, int width, int height) {
  return look.report ? ReportStyle(width, height, look.units) : StatedStyle(look.units);
}

Units UnitsNamed(std::string_view name) {
  if (name == "us") return Units::kUs;
  if (name == "si") return Units::kSi;
  return Units::kNone;
}

}  // namespace plotter
