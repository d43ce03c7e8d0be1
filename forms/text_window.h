#pragma once
// A text shown over the screen in a framed window: a title, paragraphs
// wrapped to the window's width, scrolled with the arrow keys, Page Up,
// Page Down, Home and End; Esc or Enter closes it. The help uses it.

#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"

namespace forms {

// Words of `text` filled into lines of at most `width` columns; a "\n"
// starts a new line, so "\n\n" leaves a blank line between paragraphs. A
// word longer than a line is cut.
std::vector<std::string> WrapText(std::string_view text, int width);

// The first line shown after a scrolling key (arrows, Page Up and Down,
// Home, End), kept to 0..lastTop; other keys leave `top` as it is.
int ScrolledTop(const Key& key, int top, int page, int lastTop);

class TextWindow : public Overlay {
 public:
  TextWindow(std::string title, std::string_view text);

  void Draw(ScreenBuffer& screen) const override;
  bool HandleKey(const Key& key) override;

  // The frame on the screen, and the first line shown.
  Rect Frame() const { return frame_; }
  int Top() const { return top_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int VisibleLines() const { return frame_.height - 4; }
  int LastTop() const;

  std::string title_;
  std::vector<std::string> lines_;
  Rect frame_;
  int top_ = 0;
};

// Shows `text` under `title` until the user closes it.
void ShowTextWindow(Application& app, std::string title, std::string_view text);

}  // namespace forms
