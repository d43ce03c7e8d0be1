/*
 * Draws a fixed chart through a Graphics object, in world coordinates for the data and in pixels
 * for the titles. Order matters: colour, font and line style stay set until changed, and later
 * shapes lie over earlier ones, so the grid crosses the curves.
 */
#include "graphics/sample_frame.h"

#include <cmath>
#include <cstdio>

namespace graphics {

void DrawSampleFrame(Graphics& g, int curves) {
  const double xMin = 0, xMax = 10, yMin = 0, yMax = 25;
  // Margins around the data box: the window runs from -2.4 to 12.4 across and from -4.5 to 29.5 in
  // y.
  const double mx = (xMax - xMin) * 0.24, my = (yMax - yMin) * 0.18;
  const int maxX = g.PixelsAcross() - 1, maxY = g.PixelsDown() - 1;
  g.ClearScreen();
  g.SetLineStyle(0xFFFF);
  g.SetWindow(true, xMin - mx, yMin - my, xMax + mx, yMax + my);
  g.SetColor(7);
  g.Rectangle(true, xMin - mx, yMin - my, xMax + mx, yMax + my);
  g.SetColor(8);
  g.Rectangle(true, xMin, yMin, xMax, yMax);

  const double hx = (xMax - xMin) * 0.006, hy = (yMax - yMin) * 0.006;
  for (int c = 0; c < curves; ++c) {
    g.SetColor(c == 0 ? 1 : 2 + c);
    auto point = [&](int k, double& x, double& y) {
      y = yMin + (yMax - yMin) * k / 199.0;
      x = 1.0 + 3.5 * (1 + c * 0.3) * std::exp(-y / 12.0) + 0.4 * std::sin(y / 2.0);
    };
    // 200 points give 199 segments, with y running from 0 to 25. Each marker sits on a segment's
    // end, so point 0 has none.
    for (int k = 1; k < 200; ++k) {
      double x0, y0, x1, y1;
      point(k - 1, x0, y0);
      point(k, x1, y1);
      g.MoveTo(x0, y0);
      g.LineTo(x1, y1);
      g.Rectangle(false, x1 - hx, y1 - hy, x1 + hx, y1 + hy);
    }
  }

  g.SelectFont("t'helv'h12w7b       ");
  g.SetColor(1);
  // Fractions of the last pixel keep the titles in proportion at other frame sizes.
  g.MoveToPixel(static_cast<int>(maxX * 0.85), static_cast<int>(maxY * 0.48));
  g.OutText("T=   120.00");
  g.SelectFont("t'helv'h18w9b       ");
  g.MoveToPixel(static_cast<int>(maxX * 0.3), static_cast<int>(maxY * 0.065));
  g.OutText("DREDGED  FILL          ");
  g.SelectFont("t'helv'h10w5b       ");
  g.MoveToPixel(maxX / 13, maxY / 14);
  g.OutText("HEIGHT                    ");
  g.MoveToPixel(maxX / 13, maxY / 11);
  g.OutText("OF SOLIDS                 ");
  g.MoveToPixel(static_cast<int>(maxX * 0.4), static_cast<int>(maxY * 0.93));
  g.OutText("VOID RATIO                ");

  // Eleven dashed lines each way, labelled.
  g.SetLineStyle(0xF0F0);
  char label[32];
  for (int i = 0; i <= 10; ++i) {
    const double x = xMin + (xMax - xMin) * 0.1 * i;
    g.SetColor(7);
    g.MoveTo(x, yMin);
    g.LineTo(x, yMax);
    g.SetColor(1);
    // Labels start slightly left of their grid line and just below yMin, outside the data box.
    g.MoveTo(x - (xMax - xMin) * 0.018, yMin - (yMax - yMin) * 0.01);
    std::snprintf(label, sizeof label, "%5.0f  ", x);
    g.OutText(label);
  }
  for (int i = 0; i <= 10; ++i) {
    const double y = yMin + (yMax - yMin) * 0.1 * i;
    g.SetColor(7);
    g.MoveTo(xMin, y);
    g.LineTo(xMax, y);
    g.SetColor(1);
    g.MoveTo(xMin - (xMax - xMin) * 0.095, y + (yMax - yMin) * 0.015);
    std::snprintf(label, sizeof label, "%7.2f", y);
    g.OutText(label);
  }
  // Back to solid before the line at 12.5, which falls on the sixth horizontal grid line and
  // covers its dashes.
  g.SetLineStyle(0xFFFF);
  g.SetColor(4);
  g.MoveTo(xMin, 12.5);
  g.LineTo(xMax, 12.5);
  g.SetColor(1);
  g.MoveToPixel(static_cast<int>(maxX * 0.4), static_cast<int>(maxY * 0.97));
  g.OutText("Press Return to Continue");
}

}  // namespace graphics
