// fuzz-links: kv_graphics z
// Our deflate on arbitrary pictures: the first two bytes choose the width,
// the rest are the pixels (any byte values). zlib must inflate the stream to
// exactly the rows, each after its 0 filter byte, and the stream must stay
// within its bound.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "graphics/flat_deflate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  // Rows up to 40000 bytes, beyond the reach of a repeat of the row above.
  const int width = 1 + (data[0] | data[1] << 8) % 40000;
  const std::size_t count = size - 2;
  const int height = static_cast<int>(count / static_cast<std::size_t>(width));
  if (height == 0) return 0;
  const std::uint8_t* pixels = data + 2;

  static graphics::FlatDeflate encoder;  // kept, as a run of frames keeps it
  std::vector<std::uint8_t> stream(graphics::FlatDeflateBound(width, height));
  std::uint8_t seen = 0;
  const std::size_t length = encoder.Encode(pixels, width, height, stream.data(), seen);
  if (length > stream.size()) std::abort();

  std::vector<std::uint8_t> expected;
  std::uint8_t all = 0;
  for (int y = 0; y < height; ++y) {
    expected.push_back(0);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = pixels[static_cast<std::size_t>(y) * width + x];
      expected.push_back(v);
      all |= v;
    }
  }
  if (seen != all) std::abort();
  std::vector<std::uint8_t> inflated(expected.size() + 1);
  uLongf got = inflated.size();
  if (uncompress(inflated.data(), &got, stream.data(), length) != Z_OK) std::abort();
  if (got != expected.size()) std::abort();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (inflated[i] != expected[i]) std::abort();
  }
  return 0;
}
