/*
 * Loads Windows bitmap fonts through FreeType into plain memory and picks one of them from an
 * option string. Registering expands a wildcard into sorted file names and opens each file; every
 * accepted face has its 256 glyphs copied out, after which the FreeType face is closed. Drawing
 * and measuring therefore need only the copies. Faces are appended to one shared list, and
 * selection returns an index into it, so the order of registration decides both font numbers and
 * ties. Counts are told from failure codes by being positive.
 */
#include "graphics/font_registry.h"

#include <fnmatch.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace graphics {
namespace {

// The cast matters for bytes above 127: std::tolower is undefined for negative values other than
// EOF.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Reads digits at `pos`; false when there are none or the number is absurd.
bool ReadNumber(std::string_view s, size_t& pos, int& value) {
  size_t start = pos;
  long long v = 0;
  while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
    v = v * 10 + (s[pos] - '0');
    // Tested after every digit, so `v` stays below 100010 and cannot overflow on a long string of
    // digits. 10000 passes, 10001 fails; on failure `value` is untouched, though `pos` may have
    // moved.
    if (v > 10000) return false;
    ++pos;
  }
  if (pos == start) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

int FontFace::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text) width += glyphs[static_cast<unsigned char>(c)].advance;
  return width;
}

// Options are single letters in either case, separators are optional, and a repeated option
// overrides the earlier one. For example, t'Helv'h12b sets the typeface Helv, height 12 and best
// fit. On false the request may be half filled.
bool ParseFontOptions(std::string_view s, FontRequest& request) {
  request = FontRequest{};
  size_t pos = 0;
  while (pos < s.size()) {
    const char c = Lower(s[pos++]);
    switch (c) {
      case ' ':
      case ',':
      case '\t':
        break;
      case 't': {
        if (pos >= s.size() || (s[pos] != '\'' && s[pos] != '"')) return false;
        const char quote = s[pos++];
        // Only the same kind of quote ends the name, so t"A'B" yields A'B. Empty quotes give an
        // empty name, which Select takes as any typeface.
        const size_t end = s.find(quote, pos);
        if (end == std::string_view::npos) return false;
        request.typeface = std::string(s.substr(pos, end - pos));
        pos = end + 1;
        break;
      }
      case 'h':
        if (!ReadNumber(s, pos, request.height)) return false;
        break;
      case 'w':
        if (!ReadNumber(s, pos, request.width)) return false;
        break;
      case 'n':
        if (!ReadNumber(s, pos, request.number)) return false;
        break;
      case 'b':
        request.bestFit = true;
        break;
      case 'f':
        request.fixedPitch = true;
        break;
      case 'p':
        request.proportional = true;
        break;
      case 'r':  // raster fonts: the only kind we have
        break;
      default:
        return false;
    }
  }
  return true;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
  // The system's own matcher; a backslash is a plain character, as in the
  // DOS paths users type.
  return fnmatch(std::string(pattern).c_str(), std::string(name).c_str(),
                 FNM_NOESCAPE | FNM_CASEFOLD) == 0;
}

// Owns the FreeType handle. A null `ft` records that initialisation failed, and RegisterFile then
// reports no fonts.
struct FontRegistry::Library {
  FT_Library ft = nullptr;
  Library() {
    if (FT_Init_FreeType(&ft) != 0) ft = nullptr;
  }
  ~Library() {
    if (ft) FT_Done_FreeType(ft);
  }
};

FontRegistry::FontRegistry() : library_(std::make_unique<Library>()) {}
// Defined here because destroying the owned Library needs its complete type.
FontRegistry::~FontRegistry() = default;

namespace {

// Copies the glyph of `code` (the face's default character when the font
// lacks it) out of FreeType.
void LoadGlyph(FT_Face face, int code, Glyph& glyph) {
  // The early returns below leave the glyph as the caller passed it, without a bitmap.
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_BITMAP) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.rows = static_cast<int>(bitmap.rows);
  glyph.left = slot->bitmap_left;
  // FreeType gives the advance in 64ths of a pixel: 512 becomes 8.
  glyph.advance = static_cast<int>(slot->advance.x >> 6);
  glyph.bits.assign(static_cast<size_t>(glyph.width) * glyph.rows, 0);
  for (int y = 0; y < glyph.rows; ++y) {
    // `pitch` is the byte distance between rows, which may include padding, so it cannot be
    // derived from the width.
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      bool on = false;
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // Eight pixels to a byte, leftmost in the highest bit: x = 10 is bit 5 of byte 1.
        on = (row[x >> 3] >> (7 - (x & 7))) & 1;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        on = row[x] >= 128;
      }
      glyph.bits[static_cast<size_t>(y) * glyph.width + x] = on ? 1 : 0;
    }
  }
  // One 64-bit mask per row, with bit x for column x: at width 8, i = 19 sets bit 3 of row 2.
  // Wider glyphs get no masks here and have only `bits`. At width 0 `bits` is empty, so the
  // division is never reached.
  if (glyph.width <= 64) {
    glyph.rowInk.assign(static_cast<size_t>(glyph.rows), 0);
    for (size_t i = 0; i < glyph.bits.size(); ++i) {
      if (glyph.bits[i]) glyph.rowInk[i / glyph.width] |= std::uint64_t{1} << (i % glyph.width);
    }
  }
  // Relative to the baseline here; the caller, which knows the ascent, turns
  // it into rows from the cell top.
  glyph.top = slot->bitmap_top;
}

}  // namespace

int FontRegistry::RegisterFile(const std::string& path) {
  if (!library_->ft) return kNoFonts;
  std::error_code ec;
  std::string canonical = std::filesystem::weakly_canonical(path, ec).string();
  if (ec) canonical = path;
  // A file already registered is not loaded twice; the answer is again the number of its faces.
  // The canonical path catches different spellings of one file.
  if (std::find(files_.begin(), files_.end(), canonical) != files_.end()) {
    int count = 0;
    for (const auto& f : faces_) count += f->file == path || f->file == canonical ? 1 : 0;
    return count > 0 ? count : kNoFonts;
  }
  FT_Face probe = nullptr;
  // Face index -1 only asks FreeType how many faces the file holds.
  if (FT_New_Face(library_->ft, path.c_str(), -1, &probe) != 0) return kNoFonts;
  const FT_Long numFaces = probe->num_faces;
  FT_Done_Face(probe);
  int added = 0;
  for (FT_Long i = 0; i < numFaces && i < 256; ++i) {
    // Faces added before the list filled up stay and are counted; kTooMany is returned only when
    // this file added none.
    if (faces_.size() >= kMaxFaces) return added > 0 ? added : kTooMany;
    FT_Face face = nullptr;
    if (FT_New_Face(library_->ft, path.c_str(), i, &face) != 0) continue;
    FT_WinFNT_HeaderRec header;
    // Only Windows bitmap fonts: FreeType answers this for its FNT driver alone.
    if (FT_Get_WinFNT_Header(face, &header) != 0 || face->num_fixed_sizes < 1 ||
        face->num_charmaps < 1) {
      FT_Done_Face(face);
      continue;
    }
    // Without an explicit charmap the driver takes codes as glyph indices.
    FT_Set_Charmap(face, face->charmaps[0]);
    FT_Select_Size(face, 0);
    auto f = std::make_unique<FontFace>();
    f->typeface = face->family_name ? face->family_name : "";
    f->file = canonical;
    f->faceIndex = static_cast<int>(i);
    f->height = header.pixel_height;
    f->averageWidth = header.avg_width;
    f->maxWidth = header.max_width;
    f->ascent = header.ascent;
    f->weight = header.weight;
    f->italic = header.italic != 0;
    f->fixedPitch = (header.pitch_and_family & 1) == 0;
    for (int code = 0; code < 256; ++code) {
      Glyph& g = f->glyphs[code];
      LoadGlyph(face, code, g);
      // With an ascent of 12 and a bitmap top 9 above the baseline, the glyph starts at row 3 of
      // the cell.
      g.top = f->ascent - g.top;
    }
    FT_Done_Face(face);
    faces_.push_back(std::move(f));
    ++added;
  }
  if (added == 0) return kNoFonts;
  files_.push_back(canonical);
  return added;
}

int FontRegistry::Register(const std::string& pattern) {
  // Only the part after the last separator is a wildcard; the directory is taken literally and not
  // searched deeper. fonts\sub\*.fon becomes directory fonts/sub and pattern *.fon.
  const size_t cut = pattern.find_last_of("/\\");
  std::string dir, filePattern;
  if (cut == std::string::npos) {
    dir = ".";
    filePattern = pattern;
  } else {
    dir = cut == 0 ? "/" : pattern.substr(0, cut);
    filePattern = pattern.substr(cut + 1);
    std::replace(dir.begin(), dir.end(), '\\', '/');
  }
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec), end;
  // A directory that cannot be opened sets `ec`, so the loop is skipped and the result is
  // kNoFiles.
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code typeEc;
    if (!it->is_regular_file(typeEc)) continue;
    const std::string name = it->path().filename().string();
    if (MatchesWildcard(filePattern, name)) names.push_back(name);
  }
  if (names.empty()) return kNoFiles;
  // Directory order is unspecified; sorting makes font numbers repeatable.
  std::sort(names.begin(), names.end());
  int total = 0;
  bool full = false;
  for (const std::string& name : names) {
    const std::string path = dir == "/" ? "/" + name : dir + "/" + name;
    const int n = RegisterFile(path);
    if (n > 0) total += n;
    if (n == kTooMany) full = true;
  }
  if (total > 0) return total;
  return full ? kTooMany : kNoFonts;
}

int FontRegistry::Select(std::string_view options) const {
  FontRequest request;
  if (!ParseFontOptions(options, request)) return kBadOptions;
  if (faces_.empty()) return kNoMatch;
  // Numbers count from 1 and override the other options: n1 is index 0, n0 matches nothing.
  // Negative means not given, which ReadNumber cannot produce.
  if (request.number >= 0) {
    if (request.number < 1 || static_cast<size_t>(request.number) > faces_.size()) return kNoMatch;
    return request.number - 1;
  }
  auto pitchOk = [&](const FontFace& f) {
    if (request.fixedPitch && !f.fixedPitch) return false;
    if (request.proportional && f.fixedPitch) return false;
    return true;
  };
  auto sameTypeface = [&](const FontFace& f) {
    return request.typeface.empty() || EqualNoCase(f.typeface, request.typeface);
  };
  if (!request.bestFit) {
    for (size_t i = 0; i < faces_.size(); ++i) {
      const FontFace& f = *faces_[i];
      if (sameTypeface(f) && pitchOk(f) && (request.height < 0 || f.height == request.height) &&
          (request.width < 0 || f.averageWidth == request.width)) {
        return static_cast<int>(i);
      }
    }
    return kNoMatch;
  }
  // Best fit: the same typeface when there is one, then the nearest height,
  // then the nearest width; the first registered wins a tie.
  bool anySame = false;
  // If no face has both the typeface and the pitch asked for, both conditions are dropped and all
  // faces compete on size alone.
  for (const auto& f : faces_) anySame = anySame || (sameTypeface(*f) && pitchOk(*f));
  int best = kNoMatch;
  long long bestScore = LLONG_MAX;
  for (size_t i = 0; i < faces_.size(); ++i) {
    const FontFace& f = *faces_[i];
    if (anySame && !(sameTypeface(f) && pitchOk(f))) continue;
    long long score = 0;
    // One pixel of height outweighs the width difference. For h12w8, a face 13 high and 8 wide
    // scores 100000, while one 12 high and 20 wide scores 12 and wins.
    if (request.height >= 0) score += std::llabs(f.height - request.height) * 100000LL;
    if (request.width >= 0) score += std::llabs(f.averageWidth - request.width);
    if (score < bestScore) {
      bestScore = score;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace graphics
