#pragma once
// Curves shown over the whole screen: up to two plots side by side, with
// the notes beneath them (points that could not be plotted, warnings),
// which scroll with the arrow keys when they do not fit; Esc or Enter
// closes it. The program hands in points and sentences, nothing drawn.

#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/braille_plot.h"

namespace forms {

struct CurvePanel {
  PlotDesign design;
  std::vector<PlotPoint> points;
  int highlight = -1;  // index into points, -1 for none
};

struct PlotWindowContent {
  std::string title;
  std::vector<CurvePanel> panels;  // the first two are drawn
  std::vector<std::string> notes;  // one paragraph each
};

class PlotWindow : public Overlay {
 public:
  explicit PlotWindow(PlotWindowContent content);

  void Draw(ScreenBuffer& screen) const override;
  bool HandleKey(const Key& key) override;

  // Where each panel is drawn, and the note lines as wrapped.
  static Rect PanelArea(int panel);
  const std::vector<std::string>& NoteLines() const { return noteLines_; }
  int Top() const { return top_; }

 private:
  int LastTop() const;

  PlotWindowContent content_;
  std::vector<std::string> noteLines_;
  int top_ = 0;
};

void ShowPlotWindow(Application& app, PlotWindowContent content);

}  // namespace forms
