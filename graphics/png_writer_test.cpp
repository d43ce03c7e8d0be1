#include "graphics/png_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/sample_frame.h"
#include "testsupport/status_assert.h"

namespace graphics {
namespace {

namespace fs = std::filesystem;
using testsupport::IsOk;

const std::string kFonts = std::string(KV_SOURCE_DIR) + "/examples/*.FON";

fs::path TempPng(const std::string& name) {
  return fs::temp_directory_path() /
         ("kv_png_writer_" + std::to_string(getpid()) + "_" + name + ".png");
}

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t BigEndian(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

std::uint32_t Crc32(const std::uint8_t* p, size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct Chunk {
  std::string type;
  size_t offset;  // of its data in the file
  size_t length;
};

// The chunks of a PNG file, each checked against its CRC.
std::vector<Chunk> Chunks(const std::vector<std::uint8_t>& file) {
  std::vector<Chunk> chunks;
  size_t pos = 8;
  while (pos + 12 <= file.size()) {
    const size_t length = BigEndian(&file[pos]);
    if (pos + 12 + length > file.size()) break;
    Chunk c{std::string(file.begin() + pos + 4, file.begin() + pos + 8), pos + 8, length};
    EXPECT_EQ(Crc32(&file[pos + 4], length + 4), BigEndian(&file[pos + 8 + length])) << c.type;
    chunks.push_back(c);
    pos += 12 + length;
  }
  EXPECT_EQ(pos, file.size());
  return chunks;
}

Framebuffer Pattern(int w, int h, const std::function<int(int, int)>& colour) {
  Framebuffer f(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      f.pixels[static_cast<size_t>(y) * w + x] = static_cast<std::uint8_t>(colour(x, y));
    }
  }
  return f;
}

// Every other pixel (in reading order, rows of odd width) white, so that no
// pixel equals its left or upper neighbour and all are literals; the other
// colours counted so that each count exceeds all smaller ones together. With
// the end-of-block symbol such counts give a Huffman code one level deeper
// than deflate allows.
Framebuffer LopsidedFrame() {
  const int width = 1723, height = 3;
  std::vector<int> chain = {1, 1};  // the end of block, then colour 1
  while (chain.size() < 15) {
    int smaller = 0;
    for (size_t i = 0; i + 1 < chain.size(); ++i) smaller += chain[i];
    chain.push_back(smaller + 1);
  }
  Framebuffer f(width, height);
  size_t colour = 1;
  int left = chain[1];
  for (size_t i = 0; i < f.pixels.size(); ++i) {
    if (i % 2 == 0) {
      f.pixels[i] = 15;
    } else if (colour < chain.size()) {
      f.pixels[i] = static_cast<std::uint8_t>(colour);
      if (--left == 0 && ++colour < chain.size()) left = chain[colour];
    } else {
      f.pixels[i] = 0;  // the rest, with the filter bytes the largest count
    }
  }
  return f;
}

Framebuffer SampleFrame(int w, int h) {
  DeviceOptions o;
  o.kind = DeviceOptions::Kind::kMemory;
  o.width = w;
  o.height = h;
  Graphics g(o);
  EXPECT_TRUE(g.EnterGraphicsMode());
  EXPECT_GT(g.RegisterFonts(kFonts), 0);
  DrawSampleFrame(g);
  return g.Frame();
}

// Frames that take every path of the image data coding: runs longer than
// one match, rows that repeat the row above (in part or whole, narrow and
// wider than one match), no repetition at all, widths that are no multiple
// of the word size, single rows and columns, the farthest row distance a
// reader here accepts, frames too small for codes of their own and counts
// that need the code depth limited.
TEST(PngWriterTest, FramesReadBackPixelForPixel) {
  std::uint32_t seed = 12345;
  auto noise = [&seed](int, int) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) & 15);
  };
  const struct {
    const char* name;
    Framebuffer frame;
  } cases[] = {
      {"black", Framebuffer(640, 480)},
      {"one pixel", Pattern(1, 1, [](int, int) { return 9; })},
      {"one column", Pattern(1, 300, [](int, int y) { return y / 7 % 16; })},
      {"one row of long runs", Pattern(1000, 1, [](int x, int) { return x / 300 + 1; })},
      {"vertical stripes", Pattern(37, 20, [](int x, int) { return x % 3 == 0 ? 4 : 7; })},
      {"horizontal bands", Pattern(17, 50, [](int, int y) { return y / 5 % 16; })},
      {"checker", Pattern(33, 33, [](int x, int y) { return (x + y) % 2 ? 15 : 0; })},
      {"dashes", Pattern(600, 9, [](int x, int y) { return (x / 4 + y) % 2 ? 7 : 8; })},
      {"wide repeats", Pattern(700, 12, [](int x, int y) { return y < 6 ? x / 50 % 16 : 3; })},
      {"repeat then change",
       Pattern(300, 8, [](int x, int y) { return x == 280 && y % 2 ? 1 : x / 13 % 16; })},
      {"noise", Pattern(97, 61, noise)},
      {"lopsided colour counts", LopsidedFrame()},
      {"farthest rows", Pattern(16384, 3, [](int x, int y) { return y == 1 ? 5 : x / 999 % 16; })},
      {"sample frame", SampleFrame(640, 480)},
      {"large sample frame", SampleFrame(1280, 800)},
  };
  const fs::path path = TempPng("round_trip");
  for (const auto& c : cases) {
    ASSERT_TRUE(IsOk(WritePng(c.frame, path.string()))) << c.name;
    Framebuffer back;
    ASSERT_TRUE(IsOk(ReadPng(path.string(), back))) << c.name;
    EXPECT_EQ(back.width, c.frame.width) << c.name;
    EXPECT_EQ(back.height, c.frame.height) << c.name;
    EXPECT_TRUE(back.pixels == c.frame.pixels) << c.name;
  }
  fs::remove(path);
}

// A frame written where one is already replaces it whole, and nothing but
// the frame is left in the folder.
TEST(PngWriterTest, FrameReplacesAnEarlierOneAndLeavesNothingElse) {
  const fs::path dir =
      fs::temp_directory_path() / ("kv_png_writer_replace_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directory(dir);
  const std::string path = (dir / "frame-0001.png").string();
  const Framebuffer first = Pattern(300, 200, [](int x, int) { return x / 20 % 16; });
  const Framebuffer second = Pattern(40, 30, [](int, int y) { return y % 16; });
  ASSERT_TRUE(IsOk(WritePng(first, path)));
  ASSERT_TRUE(IsOk(WritePng(second, path)));
  Framebuffer back;
  ASSERT_TRUE(IsOk(ReadPng(path, back)));
  EXPECT_EQ(back.width, 40);
  EXPECT_TRUE(back.pixels == second.pixels);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  fs::remove_all(dir);
}

// Indices above 15 are written as 15 (white), as the drawing operations
// clamp colours.
TEST(PngWriterTest, IndicesAbove15AreWrittenAs15) {
  Framebuffer frame = Pattern(40, 3, [](int x, int) { return x < 20 ? 3 : 16 + x; });
  frame.pixels[0] = 255;
  const Framebuffer expected =
      Pattern(40, 3, [](int x, int y) { return x < 20 && (x > 0 || y > 0) ? 3 : 15; });
  const fs::path path = TempPng("clamped");
  ASSERT_TRUE(IsOk(WritePng(frame, path.string())));
  Framebuffer back;
  ASSERT_TRUE(IsOk(ReadPng(path.string(), back)));
  EXPECT_TRUE(back.pixels == expected.pixels);
  fs::remove(path);
}

// The file is an 8-bit palette PNG with the 16 colours, one image data
// chunk and every CRC right; a damaged data checksum is caught by the
// reader, so the round trips above check the checksum too.
TEST(PngWriterTest, FileLayoutAndChecksum) {
  const fs::path path = TempPng("layout");
  ASSERT_TRUE(IsOk(WritePng(SampleFrame(640, 480), path.string())));
  std::vector<std::uint8_t> file = ReadBytes(path);
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_GT(file.size(), 8u);
  EXPECT_TRUE(std::equal(signature, signature + 8, file.begin()));
  const std::vector<Chunk> chunks = Chunks(file);
  ASSERT_EQ(chunks.size(), 4u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(BigEndian(&file[chunks[0].offset]), 640u);
  EXPECT_EQ(BigEndian(&file[chunks[0].offset + 4]), 480u);
  EXPECT_EQ(file[chunks[0].offset + 8], 8);   // bit depth
  EXPECT_EQ(file[chunks[0].offset + 9], 3);   // palette
  EXPECT_EQ(file[chunks[0].offset + 12], 0);  // not interlaced
  EXPECT_EQ(chunks[1].type, "PLTE");
  ASSERT_EQ(chunks[1].length, 48u);
  for (int i = 0; i < 16; ++i) {
    const std::uint8_t* rgb = &file[chunks[1].offset + 3 * i];
    EXPECT_EQ(rgb[0], kPalette[i].r) << i;
    EXPECT_EQ(rgb[1], kPalette[i].g) << i;
    EXPECT_EQ(rgb[2], kPalette[i].b) << i;
  }
  EXPECT_EQ(chunks[2].type, "IDAT");
  EXPECT_EQ(chunks[3].type, "IEND");
  // A flat frame packs well below a byte per pixel.
  EXPECT_LT(chunks[2].length, 640u * 480 / 10);

  // The last byte of the image data is the end of its checksum; the chunk
  // CRC is made right again, so only the checksum is wrong.
  const Chunk& idat = chunks[2];
  file[idat.offset + idat.length - 1] ^= 0x01;
  const std::uint32_t crc = Crc32(&file[idat.offset - 4], idat.length + 4);
  for (int i = 0; i < 4; ++i) {
    file[idat.offset + idat.length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  Framebuffer back;
  const sys::Status read = ReadPng(path.string(), back);
  EXPECT_TRUE(read.Is(sys::Code::kCorruption)) << read.message();
  EXPECT_EQ(read.message().rfind(path.string() + ": ", 0), 0u) << read.message();
  fs::remove(path);
}

}  // namespace
}  // namespace graphics
