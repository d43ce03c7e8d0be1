/*
 * Checks the wildcard matcher and the option parser on fixed tables of strings, then the registry
 * on real fonts. The shipped Helv file is compared pixel by pixel with PCF fonts, and its six
 * faces, told apart by height and width, then serve as the candidates for face selection. Files
 * written to a temporary folder drive the registration results, good and negative. Wine's fonts
 * are optional: checks that need them are left out when they are not installed. The last test goes
 * through Graphics from registration to drawn pixels.
 */
#include "graphics/font_registry.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/graphics.h"

namespace graphics {
namespace {

const std::string kHelv = std::string(KV_SOURCE_DIR) + "/examples/HELV.FON";
const std::string kWineFonts = "/usr/share/wine/fonts";

TEST(MatchesWildcardTest, DosLikePatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.fon", "HELV.FON", true},
      {"*.fon", "helv.fon", true},
      {"*.FON", "sserife.fon", true},
      {"*.fon", "helv.fon.bak", false},
      {"*.fon", "helvfon", false},
      {"h?lv.*", "HELV.FON", true},
      {"h?lv.*", "hlv.fon", false},
      {"*", "anything", true},
      {"*e*e.fon", "sserife.fon", true},
      {"", "", true},
      {"", "x", false},
      {"a*", "", false},
      {"fonts\\*.fon", "fonts\\helv.fon", true},  // a backslash is a plain character
  };
  // A pattern has to cover the whole name, which is why *.fon refuses helv.fon.bak. Two stars need
  // more than one split to be tried: for *e*e.fon on sserife.fon, the first star takes ss and the
  // second rif.
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST(ParseFontOptionsTest, ReadsEveryItem) {
  FontRequest r;
  ASSERT_TRUE(ParseFontOptions("t'helv'h12w7b       ", r));
  EXPECT_EQ(r.typeface, "helv");
  EXPECT_EQ(r.height, 12);
  EXPECT_EQ(r.width, 7);
  EXPECT_TRUE(r.bestFit);
  // The same request is parsed into again: bestFit was true and has to come back false, so the
  // parser must clear what an earlier string left behind.
  ASSERT_TRUE(ParseFontOptions("T'MS Sans Serif', H18, F, n2", r));
  EXPECT_EQ(r.typeface, "MS Sans Serif");
  EXPECT_EQ(r.height, 18);
  EXPECT_TRUE(r.fixedPitch);
  EXPECT_EQ(r.number, 2);
  EXPECT_FALSE(r.bestFit);
  // In order: quote left open, no opening quote, no number after h, a letter in its place, no
  // number after w, unknown item, number too large, t without a name.
  for (const char* bad : {"t'helv", "thelv'", "h", "hx", "w", "q", "h99999999", "t"}) {
    EXPECT_FALSE(ParseFontOptions(bad, r)) << bad;
  }
}

// The shipped font read back through FreeType: six faces with the heights
// and widths the plot option strings ask for, glyph for glyph the PCF fonts
// it was made from.
TEST(HelvFontTest, FreeTypeReadsTheFacesBack) {
  FontRegistry fonts;
  ASSERT_EQ(fonts.RegisterFile(kHelv), 6);
  struct Expected {
    int height, width, weight;
    const char* pcf;
  } expected[] = {
      {10, 5, 400, "/usr/share/fonts/X11/75dpi/helvR08.pcf.gz"},
      {10, 6, 700, "/usr/share/fonts/X11/75dpi/helvB08.pcf.gz"},
      {12, 6, 400, "/usr/share/fonts/X11/75dpi/helvR10.pcf.gz"},
      {12, 7, 700, "/usr/share/fonts/X11/75dpi/helvB10.pcf.gz"},
      {18, 8, 400, "/usr/share/fonts/X11/100dpi/helvR12.pcf.gz"},
      {18, 9, 700, "/usr/share/fonts/X11/100dpi/helvB12.pcf.gz"},
  };
  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  for (size_t i = 0; i < 6; ++i) {
    const FontFace& f = *fonts.Faces()[i];
    SCOPED_TRACE(expected[i].pcf);
    EXPECT_EQ(f.typeface, "Helv");
    EXPECT_EQ(f.height, expected[i].height);
    EXPECT_EQ(f.averageWidth, expected[i].width);
    EXPECT_EQ(f.weight, expected[i].weight);
    EXPECT_FALSE(f.italic);
    FT_Face pcf;
    if (FT_New_Face(lib, expected[i].pcf, 0, &pcf) != 0) {
      ADD_FAILURE() << "source font missing (xfonts-75dpi, xfonts-100dpi)";
      continue;
    }
    // A bitmap face needs one of its strikes selected before its size metrics can be used.
    FT_Select_Size(pcf, 0);
    // The metric is in 1/64 pixel, so the shift gives whole pixels: 704 becomes 11.
    const int ascent = static_cast<int>(pcf->size->metrics.ascender >> 6);
    int mismatches = 0;
    for (int c = 33; c < 127; ++c) {
      ASSERT_EQ(FT_Load_Char(pcf, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT), 0);
      const FT_Bitmap& b = pcf->glyph->bitmap;
      const Glyph& g = f.glyphs[c];
      EXPECT_EQ(g.advance, pcf->glyph->advance.x >> 6) << static_cast<char>(c);
      // Every source pixel inside the cell is set in ours, and we have no
      // more set pixels than the source.
      int sourceOn = 0, oursOn = 0;
      for (unsigned y = 0; y < b.rows; ++y) {
        for (unsigned x = 0; x < b.width; ++x) {
          // One bit per pixel, leftmost in the high bit: column 10 is bit 5 of the second byte in
          // its row.
          if (!((b.buffer[y * b.pitch + (x >> 3)] >> (7 - (x & 7))) & 1)) continue;
          const int col = pcf->glyph->bitmap_left + static_cast<int>(x);
          // FreeType gives the bitmap's top as a height above the baseline, while our rows count
          // down from the cell top. With ascent 11 and bitmap_top 9, the first bitmap row is cell
          // row 2.
          const int row = ascent - pcf->glyph->bitmap_top + static_cast<int>(y);
          // Ink outside the cell's columns is left out of sourceOn too, otherwise the totals could
          // not agree.
          if (col < 0 || col >= g.width) continue;
          ++sourceOn;
          if (row - g.top < 0 || row - g.top >= g.rows ||
              !g.bits[static_cast<size_t>(row - g.top) * g.width + col]) {
            ++mismatches;
          }
        }
      }
      for (std::uint8_t bit : g.bits) oursOn += bit;
      // Equal totals, together with no mismatches, mean that the same pixels are set: an extra
      // pixel of ours would raise only oursOn.
      EXPECT_EQ(oursOn, sourceOn) << static_cast<char>(c);
    }
    EXPECT_EQ(mismatches, 0);
    FT_Done_Face(pcf);
  }
  FT_Done_FreeType(lib);
}

TEST(FontRegistryTest, BestFitPrefersTypefaceThenHeightThenWidth) {
  FontRegistry fonts;
  // Helv goes in first, so its faces hold places 1 to 6 and the n3 and tie cases come out the same
  // with or without Wine's Courier.
  ASSERT_EQ(fonts.Register(kHelv), 6);
  const bool haveWine = std::filesystem::exists(kWineFonts + "/coure.fon");
  if (haveWine) {
    ASSERT_GT(fonts.Register(kWineFonts + "/COURE.FON"), 0);
  }
  auto selected = [&](const char* options) {
    const int i = fonts.Select(options);
    if (i < 0) return std::string("failure ") + std::to_string(i);
    const FontFace& f = *fonts.Faces()[i];
    return f.typeface + " " + std::to_string(f.height) + "x" + std::to_string(f.averageWidth);
  };
  EXPECT_EQ(selected("t'helv'h10w5b       "), "Helv 10x5");
  EXPECT_EQ(selected("t'helv'h12w7b       "), "Helv 12x7");
  EXPECT_EQ(selected("t'helv'h18w9b       "), "Helv 18x9");
  EXPECT_EQ(selected("t'HELV'h17b"), "Helv 18x8");    // nearest height, then the first
  EXPECT_EQ(selected("t'helv'h11w6b"), "Helv 10x6");  // a tie of heights: the first registered
  // Height 18 is the nearest to 40, and of the two faces that high, width 8 is nearer to 1 than 9.
  EXPECT_EQ(selected("t'helv'h40w1b"), "Helv 18x8");
  EXPECT_EQ(selected("t'nosuch'h12w7b"), "Helv 12x7");  // no such typeface: any
  EXPECT_EQ(selected("t'helv'h12w6"), "Helv 12x6");     // exact without b
  // Without b nothing near is accepted: the Helv heights are 10, 12 and 18, so 13 finds no face.
  EXPECT_EQ(selected("t'helv'h13"), "failure " + std::to_string(FontRegistry::kNoMatch));
  EXPECT_EQ(selected("t'nosuch'h12"), "failure " + std::to_string(FontRegistry::kNoMatch));
  EXPECT_EQ(selected("t'helv"), "failure " + std::to_string(FontRegistry::kBadOptions));
  EXPECT_EQ(selected("n3"), "Helv 12x6");
  EXPECT_EQ(selected("n99"), "failure " + std::to_string(FontRegistry::kNoMatch));
  if (haveWine) {
    EXPECT_EQ(selected("t'courier'h10b"), "Courier 13x8");  // typeface before height
    EXPECT_EQ(selected("fh12b"), "Courier 13x8");           // fixed pitch only
  }
}

// Gives a test its own empty folder. The folder's name holds the test's name, so tests of this
// fixture do not share one, and SetUp removes leftovers of a run that ended before TearDown.
class FontFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kv_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  std::string Pattern(const std::string& p) const { return (dir_ / p).string(); }
  std::filesystem::path dir_;
};

TEST_F(FontFilesTest, RegistrationFailuresAreNegative) {
  FontRegistry fonts;
  EXPECT_EQ(fonts.Register(Pattern("*.fon")), FontRegistry::kNoFiles);
  EXPECT_EQ(fonts.Register(Pattern("nosuchdir/*.fon")), FontRegistry::kNoFiles);
  Write("notafont.fon", "MZ this is not a font at all");
  Write("empty.fon", "");
  std::ifstream in(kHelv, std::ios::binary);
  const std::string helv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(helv.size(), 1000u);
  Write("cut.fon", helv.substr(0, 700));  // resource table intact, fonts cut off
  EXPECT_EQ(fonts.Register(Pattern("*.fon")), FontRegistry::kNoFonts);
  if (std::filesystem::exists(kWineFonts + "/courier.ttf")) {
    // A scalable font is not a bitmap font.
    EXPECT_EQ(fonts.Register(kWineFonts + "/courier.ttf"), FontRegistry::kNoFonts);
  }
  EXPECT_TRUE(fonts.Faces().empty());
  EXPECT_LT(fonts.Select("t'helv'h12w7b"), 0);

  // One good file among the bad ones registers; a second registration of the
  // same file counts its faces but adds none.
  Write("HELV.FON", helv);
  EXPECT_EQ(fonts.Register(Pattern("*.fon")), 6);
  EXPECT_EQ(fonts.Register(Pattern("h*.FON")), 6);
  EXPECT_EQ(fonts.Faces().size(), 6u);
}

TEST(WineFontTest, ThirdPartyFonRegistersAndDraws) {
  if (!std::filesystem::exists(kWineFonts + "/sserife.fon")) {
    GTEST_SKIP() << "fonts-wine is not installed";
  }
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kMemory;
  o.width = 100;
  o.height = 30;
  Graphics g(o);
  ASSERT_TRUE(g.EnterGraphicsMode());
  // Upper-case pattern, lower-case file, as on a DOS disk.
  ASSERT_GT(g.RegisterFonts(kWineFonts + "/SSERIFE.FON"), 0);
  ASSERT_EQ(g.SelectFont("t'MS Sans Serif'h13b"), 0);
  g.SetColor(4);
  g.MoveToPixel(2, 2);
  g.OutText("Hello");
  // left and top start just past the frame, so that the first inked pixel lowers them and a blank
  // frame fails the top check.
  int ink = 0, left = 100, top = 30;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (g.Frame().At(x, y) == 4) {
        ++ink;
        left = std::min(left, x);
        top = std::min(top, y);
      }
    }
  }
  EXPECT_GT(ink, 20);
  EXPECT_GE(left, 2);
  EXPECT_GE(top, 2);
  EXPECT_LT(top, 2 + 13);
}

}  // namespace
}  // namespace graphics
