#pragma once
// The 80 x 25 text screen as cells: a character and two of the 16 standard
// text colours each. Drawing clips to the screen (and to an optional clip
// rectangle), so no control can write outside it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// The 16 text colours in their classic numbering.
enum class Colour : uint8_t {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

struct Cell {
  char32_t ch = U' ';
  Colour fg = Colour::kLightGrey;
  Colour bg = Colour::kBlack;
  bool operator==(const Cell&) const = default;
};

// A rectangle in screen cells.
struct Rect {
  int row = 0, col = 0, height = 0, width = 0;
  bool Contains(int r, int c) const {
    return r >= row && r < row + height && c >= col && c < col + width;
  }
  bool operator==(const Rect&) const = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer() { Clear(); }

  // Every cell blank, light grey on black; cursor hidden; no clip.
  void Clear();
  // Writes one cell if (row, col) is on the screen and inside the clip.
  void Put(int row, int col, char32_t ch, Colour fg, Colour bg);
  // Writes UTF-8 `text` from (row, col) rightwards, at most `maxWidth` cells (-1: no limit).
  void PutText(int row, int col, std::string_view text, Colour fg, Colour bg, int maxWidth = -1);
  void Fill(const Rect& r, char32_t ch, Colour fg, Colour bg);
  // A single-line box on the rectangle's edge.
  void Box(const Rect& r, Colour fg, Colour bg);
  // Limits later drawing to `r` (intersected with the screen); ResetClip lifts it.
  void SetClip(const Rect& r) { clip_ = r; }
  void ResetClip() { clip_ = {0, 0, kScreenRows, kScreenColumns}; }

  const Cell& At(int row, int col) const { return cells_[row][col]; }
  // The row as UTF-8 text, trailing blanks kept (80 characters).
  std::string RowText(int row) const;
  // `count` cells of a row from `col` as UTF-8 (clipped to the screen).
  std::string TextAt(int row, int col, int count) const;
  // All rows joined by '\n'.
  std::string Text() const;

  void SetCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
    cursorVisible_ = true;
  }
  void HideCursor() { cursorVisible_ = false; }
  bool CursorVisible() const { return cursorVisible_; }
  int CursorRow() const { return cursorRow_; }
  int CursorCol() const { return cursorCol_; }

 private:
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_;
  Rect clip_{0, 0, kScreenRows, kScreenColumns};
  int cursorRow_ = 0, cursorCol_ = 0;
  bool cursorVisible_ = false;
};

// UTF-8 helpers shared by the drivers and the controls.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t ch);

}  // namespace forms
