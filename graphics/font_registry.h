#pragma once
// Windows bitmap fonts (.FON and .FNT files) read through FreeType, held as
// ready glyph bitmaps, and chosen by option strings.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

// One character of a face: a 1-bit bitmap, one byte per pixel (0 or 1).
struct Glyph {
  int width = 0;    // bitmap columns
  int rows = 0;     // bitmap rows
  int left = 0;     // columns from the pen to the bitmap
  int top = 0;      // rows from the cell top to the bitmap
  int advance = 0;  // pen movement in pixels
  std::vector<std::uint8_t> bits;
  // Per row, bit x set where column x is inked (glyphs up to 64 columns;
  // empty otherwise, or when the glyph was made without it).
  std::vector<std::uint64_t> rowInk;
};

// One face of a font file, at its one pixel size.
struct FontFace {
  std::string typeface;  // face name stored in the font, e.g. "Helv"
  std::string file;      // path it was registered from
  int faceIndex = 0;     // index within the file
  int height = 0;        // character cell height in pixels
  int averageWidth = 0;  // average character width in pixels
  int maxWidth = 0;
  int ascent = 0;
  int weight = 400;  // 400 normal, 700 bold
  bool italic = false;
  bool fixedPitch = false;
  std::array<Glyph, 256> glyphs;  // by code-page byte

  // Width in pixels of `text` drawn in this face.
  int TextWidth(std::string_view text) const;
};

// What an option string asks for.
struct FontRequest {
  std::string typeface;  // empty: any
  int height = -1;       // -1: any
  int width = -1;
  int number = -1;  // nN: the N-th registered face (1 = first)
  bool bestFit = false;
  bool fixedPitch = false;
  bool proportional = false;
};

// Parses "t'helv'h12w7b" and its like (letters in any case, blanks and
// commas between items). False on a malformed string.
bool ParseFontOptions(std::string_view options, FontRequest& request);

// True when `name` matches `pattern` with * (any run) and ? (one character),
// ignoring the case of letters, as DOS users expect: fnmatch(3).
bool MatchesWildcard(std::string_view pattern, std::string_view name);

class FontRegistry {
 public:
  FontRegistry();
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The faces of the files matching `pattern` (directory part, then a file
  // name that may hold * and ?; '/' or '\' separate). Returns the number of
  // faces of the matching files now registered (a file registered before is
  // not read again but counts), kNoFiles when no file matches, kNoFonts when
  // files match but none holds a bitmap font, kTooMany when the table is full.
  int Register(const std::string& pattern);
  // Reads one file; the number of faces added, or a negative result as above.
  int RegisterFile(const std::string& path);

  // Index of the face that `options` selects, or kNoMatch / kBadOptions.
  int Select(std::string_view options) const;

  const std::vector<std::unique_ptr<FontFace>>& Faces() const { return faces_; }

  static constexpr int kNoFiles = -1;
  static constexpr int kNoFonts = -2;
  static constexpr int kTooMany = -3;
  static constexpr int kNoMatch = -4;
  static constexpr int kBadOptions = -5;
  static constexpr size_t kMaxFaces = 512;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  std::vector<std::unique_ptr<FontFace>> faces_;
  std::vector<std::string> files_;  // registered files (canonical paths)
};

}  // namespace graphics
