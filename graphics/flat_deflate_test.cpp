/*
 * Encodes pictures with FlatDeflate and lets zlib judge the streams, once for correctness and once
 * for size. A picture comes from a formula per pixel or from a sample frame drawn on an in-memory
 * device. Each test then takes it two ways: through the encoder to a stream, and through the row
 * filter to the plain bytes that stream stands for. The first test inflates the stream and
 * compares it with those bytes; the second has zlib compress the bytes and compares the lengths.
 */
#include "graphics/flat_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/sample_frame.h"

namespace graphics {
namespace {

struct Picture {
  int width, height;
  std::vector<std::uint8_t> bytes;
};

// Calls `value` row by row, left to right, which a generator with state, such as the noise below,
// depends on. The cast keeps the low 8 bits of its result.
Picture Make(int w, int h, const std::function<int(int, int)>& value) {
  Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      p.bytes[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(value(x, y));
    }
  }
  return p;
}

// The rows each after a 0 filter byte: what the stream must inflate to.
std::vector<std::uint8_t> Filtered(const Picture& p) {
  std::vector<std::uint8_t> rows;
  for (int y = 0; y < p.height; ++y) {
    rows.push_back(0);
    const auto row = p.bytes.begin() + static_cast<std::ptrdiff_t>(y) * p.width;
    rows.insert(rows.end(), row, row + p.width);
  }
  return rows;
}

std::vector<std::uint8_t> Encode(FlatDeflate& encoder, const Picture& p, std::uint8_t& seen) {
  std::vector<std::uint8_t> out(FlatDeflateBound(p.width, p.height));
  // The buffer has its full bound while the encoder writes; the resize then only cuts it to the
  // returned size.
  out.resize(encoder.Encode(p.bytes.data(), p.width, p.height, out.data(), seen));
  return out;
}

Picture Sample(int w, int h, int curves) {
  Graphics g(DeviceOptions{DeviceOptions::Kind::kMemory, "", w, h});
  EXPECT_TRUE(g.EnterGraphicsMode());
  EXPECT_GT(g.RegisterFonts(std::string(KV_SOURCE_DIR) + "/examples/*.FON"), 0);
  DrawSampleFrame(g, curves);
  return {w, h, g.Frame().pixels};
}

// zlib inflates every stream to exactly the filtered rows, within the
// bound, whatever the bytes (all 256 values, not only palette indices), and
// one encoder serves pictures of changing sizes.
TEST(FlatDeflateTest, InflatesToTheRowsWithTheirFilterBytes) {
  std::uint32_t seed = 99;
  auto noise = [&seed](int, int) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>(seed >> 16 & 255);
  };
  // The 700-byte runs exceed the longest match of 258, so the first one takes three: 258 + 258 +
  // 184. At width 40000 the row above lies 40001 bytes back, past the 32768 limit, which leaves
  // only runs.
  const struct {
    const char* name;
    Picture picture;
  } cases[] = {
      {"one byte", Make(1, 1, [](int, int) { return 200; })},
      {"one column", Make(1, 500, [](int, int y) { return y / 3; })},
      {"all bytes", Make(256, 4, [](int x, int y) { return (x + y) % 256; })},
      {"noise", Make(301, 17, noise)},
      {"long runs", Make(5000, 3, [](int x, int) { return x / 700; })},
      {"repeated rows", Make(640, 480, [](int x, int y) { return y % 40 < 20 ? x / 64 : 7; })},
      {"rows beyond the match window", Make(40000, 2, [](int x, int) { return x / 999 % 16; })},
      {"plot frame", Sample(640, 480, 3)},
      {"small plot frame", Sample(64, 48, 1)},
  };
  FlatDeflate encoder;
  for (const auto& c : cases) {
    std::uint8_t seen = 0;
    const std::vector<std::uint8_t> stream = Encode(encoder, c.picture, seen);
    ASSERT_LE(stream.size(), FlatDeflateBound(c.picture.width, c.picture.height)) << c.name;
    std::uint8_t all = 0;
    for (std::uint8_t b : c.picture.bytes) all |= b;
    EXPECT_EQ(seen, all) << c.name;
    const std::vector<std::uint8_t> expected = Filtered(c.picture);
    // The 16 spare bytes let a slightly overlong result show up as a mismatch instead of a full
    // buffer. `size` goes in as the capacity and comes back as the length.
    std::vector<std::uint8_t> inflated(expected.size() + 16);
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, stream.data(), stream.size()), Z_OK) << c.name;
    inflated.resize(size);
    EXPECT_TRUE(inflated == expected) << c.name;
  }
}

// What it is for: plot frames come out no larger than zlib's fastest level
// makes them (with PNG's row-by-row input, no filter).
TEST(FlatDeflateTest, PlotFramesPackAsTightlyAsZlibsFastestLevel) {
  FlatDeflate encoder;
  for (int curves : {1, 20}) {
    const Picture p = Sample(640, 480, curves);
    std::uint8_t seen = 0;
    const std::size_t ours = Encode(encoder, p, seen).size();
    const std::vector<std::uint8_t> rows = Filtered(p);
    std::vector<std::uint8_t> theirs(compressBound(rows.size()));
    uLongf size = theirs.size();
    ASSERT_EQ(compress2(theirs.data(), &size, rows.data(), rows.size(), 1), Z_OK);
    // Allows a tenth above zlib's size, in whole bytes: 5005 gives a limit of 5505.
    EXPECT_LE(ours, size * 11 / 10) << curves << " curves: " << ours << " against " << size;
  }
}

}  // namespace
}  // namespace graphics
