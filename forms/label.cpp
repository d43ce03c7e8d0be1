/*
 * Draws captions into the screen buffer. A label clears its rectangle, has its decoded caption
 * broken into lines and places each by the design's alignment, dropping lines beyond its height. A
 * frame clears its area, then draws its border, then its caption.
 */
#include "forms/label.h"

#include <algorithm>
#include <vector>

namespace forms {

namespace {

// The caption's words flowed over `width` columns, one line per row.
std::vector<std::u32string> Flow(const std::u32string& text, int width, int height) {
  std::vector<std::u32string> lines;
  if (height == 1 || static_cast<int>(text.size()) <= width) {
    lines.push_back(text);
    return lines;
  }
  std::u32string line;
  size_t i = 0;
  while (i < text.size()) {
    // The search starts past i, so each later word keeps its leading space. With width 5, "ab cd
    // ef" fills a line with "ab cd"; " ef" would make 8, so it loses its space and starts the
    // next.
    size_t j = text.find(U' ', i + 1);
    if (j == std::u32string::npos) j = text.size();
    std::u32string word = text.substr(i, j - i);
    if (!line.empty() && static_cast<int>(line.size() + word.size()) > width) {
      lines.push_back(line);
      if (!word.empty() && word[0] == U' ') word.erase(0, 1);
      line.clear();
    }
    line += word;
    i = j;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void LabelControl::Draw(ScreenBuffer& screen, bool) const {
  Rect r = ScreenRect();
  screen.Fill(r, U' ', fg_, bg_);
  std::vector<std::u32string> lines = Flow(DecodeUtf8(caption_), width_, height_);
  for (int k = 0; k < height_ && k < static_cast<int>(lines.size()); ++k) {
    const std::u32string& l = lines[k];
    // Flow never splits a word, so an overlong line is cut here, which also keeps the offset from
    // going negative.
    int len = std::min<int>(static_cast<int>(l.size()), width_);
    int off = design_.align == Align::kCentre  ? (width_ - len) / 2
              : design_.align == Align::kRight ? width_ - len
                                               : 0;
    for (int j = 0; j < len; ++j) screen.Put(r.row + k, r.col + off + j, l[j], fg_, bg_);
  }
}

void FrameControl::Draw(ScreenBuffer& screen, bool) const {
  Rect r = ScreenRect();
  Colour fg = TextColour();
  screen.Fill(r, U' ', fg_, Colour::kBlack);
  screen.Box(r, fg, bg_);
  if (!caption_.empty())
    screen.PutText(r.row, r.col + 2, " " + caption_ + " ", fg, bg_, std::max(0, width_ - 4));
}

}  // namespace forms
