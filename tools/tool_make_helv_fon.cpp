// Makes examples/HELV.FON, the Windows bitmap font file the plotter ships: six
// faces of the typeface "Helv" (regular and bold, 10, 12 and 18 pixels high)
// converted from the Adobe Helvetica bitmap fonts of Debian's xfonts-75dpi
// and xfonts-100dpi (PCF, read through FreeType). The result is a genuine
// 16-bit Windows font library: an NE executable whose FONT resources hold
// FNT version 2 fonts, code page 1252.
//
//   make_helv_fon OUT.FON [DIR_75DPI DIR_100DPI]
//
// tool-links: kv_graphics

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sample_file.h"

namespace {

struct Source {
  const char* dir;   // "75" or "100"
  const char* file;  // PCF file in that directory
  int weight;
};

// Heights 10, 12 and 18 px; the width of 'x' (the FNT average width) is 5
// and 6 (regular) or 6 and 7 (bold) and 8 or 9: the option strings' widths 5,
// 7 and 9 find the nearest.
const Source kSources[] = {
    {"75", "helvR08.pcf.gz", 400}, {"75", "helvB08.pcf.gz", 700},  {"75", "helvR10.pcf.gz", 400},
    {"75", "helvB10.pcf.gz", 700}, {"100", "helvR12.pcf.gz", 400}, {"100", "helvB12.pcf.gz", 700},
};

constexpr int kFirstChar = 32;
constexpr int kLastChar = 255;
constexpr int kDefaultChar = 0x7F;  // drawn as a box: the mark of a missing character

// Code page 1252 bytes 0x80..0x9F in Unicode (0 = unassigned).
const std::uint32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::uint32_t Cp1252ToUnicode(int code) {
  if (code >= 0x80 && code < 0xA0) return kCp1252High[code - 0x80];
  return static_cast<std::uint32_t>(code);
}

class Bytes {
 public:
  void U8(int v) { data.push_back(static_cast<std::uint8_t>(v)); }
  void U16(int v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(std::uint32_t v) {
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
  }
  void Str(const std::string& s) { data.insert(data.end(), s.begin(), s.end()); }
  void Pascal(const std::string& s) {  // length-prefixed
    U8(static_cast<int>(s.size()));
    Str(s);
  }
  void Fill(size_t size, int v = 0) { data.resize(size, static_cast<std::uint8_t>(v)); }
  void Align(size_t to) { Fill((data.size() + to - 1) / to * to); }
  void Put16(size_t at, int v) {
    data[at] = static_cast<std::uint8_t>(v & 0xFF);
    data[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  void Put32(size_t at, std::uint32_t v) {
    Put16(at, static_cast<int>(v & 0xFFFF));
    Put16(at + 2, static_cast<int>(v >> 16));
  }
  size_t Size() const { return data.size(); }
  std::vector<std::uint8_t> data;
};

struct Cell {
  int width = 0;                   // advance = bitmap width in an FNT font
  std::vector<std::uint8_t> bits;  // width x height, one byte a pixel
  bool present = false;
};

struct Face {
  int height = 0, ascent = 0, pixelSize = 0, points = 0, resolution = 0, weight = 400;
  int xWidth = 0, maxWidth = 0;
  std::string copyright;
  std::vector<Cell> cells;  // kFirstChar..kLastChar
  std::vector<std::uint8_t> fnt;
};

std::string Property(FT_Face face, const char* name) {
  BDF_PropertyRec p;
  if (FT_Get_BDF_Property(face, name, &p) != 0) return "";
  if (p.type == BDF_PROPERTY_TYPE_ATOM && p.u.atom) return p.u.atom;
  if (p.type == BDF_PROPERTY_TYPE_INTEGER) return std::to_string(p.u.integer);
  if (p.type == BDF_PROPERTY_TYPE_CARDINAL) return std::to_string(p.u.cardinal);
  return "";
}

bool LoadFace(FT_Library lib, const std::string& path, int weight, Face& out) {
  FT_Face face = nullptr;
  if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
    std::fprintf(stderr, "%s: cannot read\n", path.c_str());
    return false;
  }
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0 ||
      FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    std::fprintf(stderr, "%s: not a Unicode bitmap font\n", path.c_str());
    FT_Done_Face(face);
    return false;
  }
  out.ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
  out.height = out.ascent + descent;
  out.pixelSize = std::atoi(Property(face, "PIXEL_SIZE").c_str());
  out.points = std::atoi(Property(face, "POINT_SIZE").c_str()) / 10;
  out.resolution = std::atoi(Property(face, "RESOLUTION_Y").c_str());
  out.copyright = Property(face, "COPYRIGHT");
  out.weight = weight;
  out.cells.assign(kLastChar - kFirstChar + 1, Cell{});
  for (int code = kFirstChar; code <= kLastChar; ++code) {
    const std::uint32_t u = Cp1252ToUnicode(code);
    if (u == 0 || code == kDefaultChar) continue;
    const FT_UInt index = FT_Get_Char_Index(face, u);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    Cell& cell = out.cells[code - kFirstChar];
    cell.width = static_cast<int>(slot->advance.x >> 6);
    cell.bits.assign(static_cast<size_t>(cell.width) * out.height, 0);
    cell.present = true;
    // An FNT glyph has no bearings: its bitmap is its advance wide, so ink
    // outside the advance is cut (upright faces have next to none).
    for (unsigned y = 0; y < b.rows; ++y) {
      const int row = out.ascent - slot->bitmap_top + static_cast<int>(y);
      if (row < 0 || row >= out.height) continue;
      for (unsigned x = 0; x < b.width; ++x) {
        const int col = slot->bitmap_left + static_cast<int>(x);
        if (col < 0 || col >= cell.width) continue;
        const bool on = (b.buffer[y * b.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
        if (on) cell.bits[static_cast<size_t>(row) * cell.width + col] = 1;
      }
    }
  }
  FT_Done_Face(face);
  const Cell& x = out.cells['x' - kFirstChar];
  out.xWidth = x.width;
  // The missing-character box: as wide as an 'x', from the cap height down
  // to the baseline.
  Cell& box = out.cells[kDefaultChar - kFirstChar];
  box.width = std::max(3, out.xWidth);
  box.bits.assign(static_cast<size_t>(box.width) * out.height, 0);
  box.present = true;
  const int top = std::max(0, out.ascent - out.pixelSize * 3 / 4), bottom = out.ascent - 1;
  for (int y = top; y <= bottom; ++y) {
    for (int c = 0; c < box.width - 1; ++c) {
      if (y == top || y == bottom || c == 0 || c == box.width - 2) {
        box.bits[static_cast<size_t>(y) * box.width + c] = 1;
      }
    }
  }
  for (Cell& cell : out.cells) {
    if (!cell.present) cell = box;
    out.maxWidth = std::max(out.maxWidth, cell.width);
  }
  return true;
}

// One FNT version 2 font: the 118-byte header, the character table (width,
// offset) with its closing entry, the column-major bitmaps, the face name.
void BuildFnt(Face& f) {
  constexpr int kHeader = 118;
  const int count = kLastChar - kFirstChar + 1;
  const size_t tableSize = static_cast<size_t>(count + 1) * 4;
  Bytes b;
  b.Fill(kHeader + tableSize);
  std::vector<int> offsets(count);
  int widthBytes = 0;
  for (int i = 0; i < count; ++i) {
    const Cell& cell = f.cells[i];
    offsets[i] = static_cast<int>(b.Size());
    const int columns = (cell.width + 7) / 8;
    widthBytes += columns;
    for (int c = 0; c < columns; ++c) {
      for (int y = 0; y < f.height; ++y) {
        int byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = c * 8 + bit;
          if (x < cell.width && cell.bits[static_cast<size_t>(y) * cell.width + x]) {
            byte |= 0x80 >> bit;
          }
        }
        b.U8(byte);
      }
    }
  }
  const size_t faceName = b.Size();
  b.Str("Helv");
  b.U8(0);
  const size_t bitsOffset = kHeader + tableSize;

  Bytes h;
  h.U16(0x0200);
  h.U32(static_cast<std::uint32_t>(b.Size()));
  std::string copyright = f.copyright.substr(0, 59);
  copyright.resize(60, '\0');
  h.Str(copyright);
  h.U16(0);                                    // raster font
  h.U16(f.points);                             // nominal point size
  h.U16(f.resolution);                         // vertical resolution
  h.U16(f.resolution);                         // horizontal resolution
  h.U16(f.ascent);                             // ascent
  h.U16(std::max(0, f.height - f.pixelSize));  // internal leading
  h.U16(0);                                    // external leading
  h.U8(0);                                     // italic
  h.U8(0);                                     // underline
  h.U8(0);                                     // strike out
  h.U16(f.weight);
  h.U8(0);   // ANSI character set
  h.U16(0);  // variable pitch: no fixed width
  h.U16(f.height);
  h.U8(0x21);       // variable pitch, Swiss family
  h.U16(f.xWidth);  // average width: that of 'x'
  h.U16(f.maxWidth);
  h.U8(kFirstChar);
  h.U8(kLastChar);
  h.U8(kDefaultChar - kFirstChar);
  h.U8(' ' - kFirstChar);  // break character
  h.U16((widthBytes + 1) / 2 * 2);
  h.U32(0);  // no device name
  h.U32(static_cast<std::uint32_t>(faceName));
  h.U32(0);  // bits pointer (set when loaded)
  h.U32(static_cast<std::uint32_t>(bitsOffset));
  h.U8(0);
  if (h.Size() != kHeader) {
    std::fprintf(stderr, "internal error: FNT header is %zu bytes\n", h.Size());
    std::exit(1);
  }
  std::copy(h.data.begin(), h.data.end(), b.data.begin());
  for (int i = 0; i <= count; ++i) {
    // The closing entry repeats the space character, as Windows fonts do.
    const int ci = i < count ? i : 0;
    b.Put16(kHeader + static_cast<size_t>(i) * 4, f.cells[ci].width);
    b.Put16(kHeader + static_cast<size_t>(i) * 4 + 2, offsets[ci]);
  }
  if (b.Size() > 0xFFFF) {
    std::fprintf(stderr, "internal error: FNT larger than 64 KiB\n");
    std::exit(1);
  }
  f.fnt = std::move(b.data);
}

// The font directory resource: per font its ordinal, the header up to the
// face name offset, a reserved double word, the device and face names.
std::vector<std::uint8_t> BuildFontDir(const std::vector<Face>& faces) {
  Bytes d;
  d.U16(static_cast<int>(faces.size()));
  for (size_t i = 0; i < faces.size(); ++i) {
    d.U16(static_cast<int>(i + 1));
    d.data.insert(d.data.end(), faces[i].fnt.begin(), faces[i].fnt.begin() + 109);
    d.U32(0);
    d.U8(0);
    d.Str("Helv");
    d.U8(0);
  }
  return d.data;
}

std::vector<std::uint8_t> BuildFon(const std::vector<Face>& faces) {
  constexpr int kShift = 4;  // resources aligned on 16 bytes
  constexpr size_t kNe = 0x80;
  Bytes b;
  // MZ header and a DOS stub that says what the file is.
  b.Str("MZ");
  b.U16(0x80);  // bytes in the last page
  b.U16(1);     // pages
  b.U16(0);     // relocations
  b.U16(4);     // header paragraphs
  b.U16(0);
  b.U16(0xFFFF);
  b.U16(0);     // SS
  b.U16(0xB8);  // SP
  b.U16(0);     // checksum
  b.U16(0);     // IP
  b.U16(0);     // CS
  b.U16(0x40);  // relocation table
  b.U16(0);     // overlay
  b.Fill(0x3C);
  b.U32(kNe);
  const std::uint8_t stub[] = {0x0E, 0x1F, 0xBA, 0x0E, 0x00, 0xB4, 0x09,
                               0xCD, 0x21, 0xB8, 0x01, 0x4C, 0xCD, 0x21};
  b.data.insert(b.data.end(), std::begin(stub), std::end(stub));
  b.Str("This is a Windows font file.\r\n$");
  b.Fill(kNe);

  // NE header, its offsets filled in below.
  b.Fill(kNe + 0x40);
  b.data[kNe] = 'N';
  b.data[kNe + 1] = 'E';
  b.data[kNe + 2] = 5;          // linker version
  b.data[kNe + 3] = 10;         // linker revision
  b.Put16(kNe + 0x0C, 0x8300);  // library module of a windowed system
  b.Put16(kNe + 0x22, 0x40);    // segment table (empty)
  b.data[kNe + 0x36] = 2;       // target: Windows
  b.Put16(kNe + 0x32, kShift);
  b.Put16(kNe + 0x3E, 0x0300);  // expected Windows version 3.0

  // Resource table: FONTDIR (named), then the FONT resources.
  const size_t resTable = b.Size();
  b.Put16(kNe + 0x24, static_cast<int>(resTable - kNe));
  b.U16(kShift);
  b.U16(0x8007);
  b.U16(1);
  b.U32(0);
  const size_t dirEntry = b.Size();
  b.Fill(b.Size() + 12);
  b.U16(0x8008);
  b.U16(static_cast<int>(faces.size()));
  b.U32(0);
  const size_t fontEntries = b.Size();
  b.Fill(b.Size() + 12 * faces.size());
  b.U16(0);  // end of types
  const size_t dirName = b.Size();
  b.Pascal("FONTDIR");
  b.U8(0);  // end of names

  // Resident names: the module name.
  b.Put16(kNe + 0x26, static_cast<int>(b.Size() - kNe));
  b.Pascal("HELV");
  b.U16(0);
  b.U8(0);
  // No module references, no imported names, an empty entry table.
  b.Put16(kNe + 0x28, static_cast<int>(b.Size() - kNe));
  b.Put16(kNe + 0x2A, static_cast<int>(b.Size() - kNe));
  b.U8(0);
  b.Put16(kNe + 0x04, static_cast<int>(b.Size() - kNe));
  b.Put16(kNe + 0x06, 2);
  b.U16(0);
  // Non-resident names: the font description.
  const size_t nonResident = b.Size();
  b.Put32(kNe + 0x2C, static_cast<std::uint32_t>(nonResident));
  b.Pascal("FONTRES 100,96,96 : Helv 10, 12, 18 (pixels)");
  b.U16(0);
  b.U8(0);
  b.Put16(kNe + 0x20, static_cast<int>(b.Size() - nonResident));

  auto place = [&](size_t entry, const std::vector<std::uint8_t>& data, int id) {
    b.Align(1 << kShift);
    b.Put16(entry, static_cast<int>(b.Size() >> kShift));
    b.Put16(entry + 2, static_cast<int>((data.size() + (1 << kShift) - 1) >> kShift));
    b.Put16(entry + 4, 0x1C30);  // moveable, pure, discardable
    b.Put16(entry + 6, id);
    b.data.insert(b.data.end(), data.begin(), data.end());
  };
  place(dirEntry, BuildFontDir(faces), static_cast<int>(dirName - resTable));
  for (size_t i = 0; i < faces.size(); ++i) {
    place(fontEntries + 12 * i, faces[i].fnt, 0x8001 + static_cast<int>(i));
  }
  b.Align(1 << kShift);
  return b.data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "usage: make_helv_fon OUT.FON [DIR_75DPI DIR_100DPI]\n");
    return 2;
  }
  const std::string dir75 = argc == 4 ? argv[2] : "/usr/share/fonts/X11/75dpi";
  const std::string dir100 = argc == 4 ? argv[3] : "/usr/share/fonts/X11/100dpi";
  FT_Library lib;
  if (FT_Init_FreeType(&lib) != 0) return 1;
  std::vector<Face> faces;
  for (const Source& s : kSources) {
    Face f;
    const std::string path = (std::strcmp(s.dir, "75") == 0 ? dir75 : dir100) + "/" + s.file;
    if (!LoadFace(lib, path, s.weight, f)) return 1;
    BuildFnt(f);
    std::printf("%s: %d px, x width %d, max width %d, weight %d\n", s.file, f.height, f.xWidth,
                f.maxWidth, f.weight);
    faces.push_back(std::move(f));
  }
  FT_Done_FreeType(lib);
  const std::vector<std::uint8_t> fon = BuildFon(faces);
  const std::string out = argv[1];
  const std::string_view bytes(reinterpret_cast<const char*>(fon.data()), fon.size());
  if (tools::WriteSampleFile(out, bytes) != 0) return 1;
  std::printf("wrote %s (%zu bytes)\n", out.c_str(), fon.size());
  return 0;
}
