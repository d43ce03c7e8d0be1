// fuzz-links: kv_graphics
// The PNG coder is our own: whatever frame it is given must decode, through
// libpng and zlib, to exactly its pixels (indices above 15 as 15).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/png_writer.h"

namespace {

// The file each input goes through, in the temporary folder, removed when the
// fuzzer ends.
const std::string& ScratchPath() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    std::string p = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_png_writer_" +
                    std::to_string(getpid()) + ".png";
    static std::string removed;
    removed = p;
    std::atexit([] { std::remove(removed.c_str()); });
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  // Rows up to 2048 pixels, so that repeats of the row above reach far back.
  const int width = 1 + (data[0] | data[1] << 8) % 2048;
  const size_t count = size - 2;
  const int height = static_cast<int>(count / width);
  if (height == 0) return 0;
  graphics::Framebuffer frame(width, height);
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    frame.pixels[i] = data[2 + i] & 0x1F;  // half of the values need clamping
  }

  const std::string& path = ScratchPath();
  if (!graphics::WritePng(frame, path).ok()) std::abort();
  graphics::Framebuffer back;
  if (!graphics::ReadPng(path, back).ok()) std::abort();
  if (back.width != width || back.height != height) std::abort();
  for (size_t i = 0; i < frame.pixels.size(); ++i) {
    const uint8_t expected = frame.pixels[i] > 15 ? 15 : frame.pixels[i];
    if (back.pixels[i] != expected) std::abort();
  }
  return 0;
}
