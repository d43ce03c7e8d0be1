/*
 * Holds the screen as a grid of cells that controls draw into and drivers or tests read back.
 * Text, fills and boxes all go through Put, which is where the limits of the screen and the clip
 * are applied. The UTF-8 helpers turn text into one character per cell on the way in and back into
 * bytes on the way out.
 */
#include "forms/screen_buffer.h"

#include <algorithm>

namespace forms {

// Lifts the clip too, so a caller that wants one must set it again. The cursor is hidden but keeps
// its position.
void ScreenBuffer::Clear() {
  for (auto& row : cells_) row.fill(Cell{});
  ResetClip();
  cursorVisible_ = false;
}

void ScreenBuffer::Put(int row, int col, char32_t ch, Colour fg, Colour bg) {
  // Needed besides the clip test: SetClip stores its rectangle as given, and one reaching past the
  // screen would otherwise let a write leave the array.
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenColumns) return;
  if (!clip_.Contains(row, col)) return;
  // Control characters would move the terminal's cursor: show them as blanks.
  if (ch < 32 || ch == 127) ch = U' ';
  cells_[row][col] = Cell{ch, fg, bg};
}

void ScreenBuffer::PutText(int row, int col, std::string_view text, Colour fg, Colour bg,
                           int maxWidth) {
  int n = 0;
  for (char32_t ch : DecodeUtf8(text)) {
    // Counts characters that Put discards as well: text starting at column -2 loses its first two
    // and the rest stay in place.
    if (maxWidth >= 0 && n >= maxWidth) break;
    Put(row, col + n, ch, fg, bg);
    ++n;
  }
}

void ScreenBuffer::Fill(const Rect& r, char32_t ch, Colour fg, Colour bg) {
  for (int i = 0; i < r.height; ++i)
    for (int j = 0; j < r.width; ++j) Put(r.row + i, r.col + j, ch, fg, bg);
}

void ScreenBuffer::Box(const Rect& r, Colour fg, Colour bg) {
  // Anything smaller has no room for four separate corners; a 2 x 2 box is corners alone.
  if (r.height < 2 || r.width < 2) return;
  int bottom = r.row + r.height - 1, right = r.col + r.width - 1;
  for (int j = r.col + 1; j < right; ++j) {
    Put(r.row, j, U'─', fg, bg);
    Put(bottom, j, U'─', fg, bg);
  }
  for (int i = r.row + 1; i < bottom; ++i) {
    Put(i, r.col, U'│', fg, bg);
    Put(i, right, U'│', fg, bg);
  }
  Put(r.row, r.col, U'┌', fg, bg);
  Put(r.row, right, U'┐', fg, bg);
  Put(bottom, r.col, U'└', fg, bg);
  Put(bottom, right, U'┘', fg, bg);
}

std::string ScreenBuffer::RowText(int row) const {
  std::string out;
  if (row < 0 || row >= kScreenRows) return out;
  for (const Cell& c : cells_[row]) AppendUtf8(out, c.ch);
  return out;
}

std::string ScreenBuffer::TextAt(int row, int col, int count) const {
  std::string out;
  if (row < 0 || row >= kScreenRows) return out;
  // The end is counted from the column asked for, not from the clipped start: column -2 with count
  // 5 gives cells 0 to 2.
  for (int c = std::max(0, col); c < col + count && c < kScreenColumns; ++c)
    AppendUtf8(out, cells_[row][c].ch);
  return out;
}

std::string ScreenBuffer::Text() const {
  std::string out;
  for (int r = 0; r < kScreenRows; ++r) {
    if (r) out += '\n';
    out += RowText(r);
  }
  return out;
}

// The range picks one to four bytes: U+2022 becomes E2 80 A2. Values from 0x110000 up append
// nothing.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x110000) {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) AppendUtf8(out, ch);
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[i]);
    // The leading bits give the number of bytes that follow; -1 marks a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
      // A stray or truncated byte is kept visible rather than dropped.
      out += U'?';
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // following bytes.
    char32_t ch = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      ch = (ch << 6) | (c & 0x3F);
    }
    // Steps over the lead byte alone, so a good character after it survives: C3 followed by "A"
    // gives "?A".
    if (!ok) {
      out += U'?';
      ++i;
      continue;
    }
    out += ch;
    i += extra + 1;
  }
  return out;
}

}  // namespace forms
