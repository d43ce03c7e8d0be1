#pragma once
// Small plots inside the text screen: a canvas of braille dots (2 x 4 dots a
// cell, U+2800..U+28FF), lines and markers on linear or logarithmic axes, and
// the axis numbers around it. It draws into a ScreenBuffer like any control,
// so a plot shows in any UTF-8 terminal and on the virtual driver alike.

#include <string>
#include <vector>

#include "forms/screen_buffer.h"

namespace forms {

// A grid of braille cells; dot (0, 0) is the top left, y grows downwards.
class BrailleCanvas {
 public:
  BrailleCanvas(int columns, int rows);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int DotWidth() const { return columns_ * 2; }
  int DotHeight() const { return rows_ * 4; }

  // Dots outside the canvas are ignored, so callers need not clip.
  void SetDot(int x, int y);
  bool Dot(int x, int y) const;
  void Line(int x0, int y0, int x1, int y1);
  // A marker replaces the braille pattern of its cell with `ch` in `colour`.
  void Mark(int x, int y, char32_t ch, Colour colour);

  // The braille character of a cell (U+2800 when no dot is set).
  char32_t CellChar(int column, int row) const;
  // Writes the canvas with its top left cell at (row, col).
  void Draw(ScreenBuffer& screen, int row, int col, Colour fg, Colour bg) const;

 private:
  struct MarkCell {
    int column, row;
    char32_t ch;
    Colour colour;
  };
  int columns_, rows_;
  std::vector<unsigned char> bits_;
  std::vector<MarkCell> marks_;
};

enum class AxisScale { kLinear, kLog10 };

// The extent of one axis in world units; a logarithmic axis needs 0 < min < max.
struct Axis {
  double min = 0, max = 1;
  AxisScale scale = AxisScale::kLinear;
};

// An axis that holds every value (for a logarithmic axis, every positive
// value) with round ends: whole decades on a log axis, steps of 1, 2 or 5
// times a power of ten on a linear one. Without usable values: 0..1 or 1..10.
Axis FitAxis(const std::vector<double>& values, AxisScale scale);

// The numbers written along an axis: each decade of a log axis, a few round
// steps of a linear one. The text is short ("0.01", "100", "1E+05").
struct Tick {
  double value;
  std::string text;
};
std::vector<Tick> AxisTicks(const Axis& axis, int maxTicks);

struct PlotPoint {
  double x, y;
};

struct PlotColours {
  Colour fg = Colour::kBlack, bg = Colour::kLightGrey;
  Colour curve = Colour::kBlue;
  Colour marker = Colour::kBlue;
  Colour highlight = Colour::kLightRed;
};

// One curve on two axes, drawn in `area` (cells): the title on the first row,
// the y numbers in a margin on the left, the x numbers and the x name on the
// last two rows, the canvas in between. Points joined in their order, each
// marked, the one at `highlight` (-1: none) in its own colour. Points that
// cannot sit on an axis (not finite, or not positive on a log axis) are
// skipped; the caller lists them.
struct PlotDesign {
  std::string title, xName;
  Axis x, y;
};
void DrawCurvePlot(ScreenBuffer& screen, const Rect& area, const PlotDesign& design,
                   const std::vector<PlotPoint>& points, int highlight, const PlotColours& colours);

// Whether a value can be placed on an axis of this scale.
bool OnAxis(double value, AxisScale scale);

}  // namespace forms
