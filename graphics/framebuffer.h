#pragma once
// A frame of palette indices and the standard 16-colour EGA/VGA palette.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace graphics {

struct Rgb {
  std::uint8_t r, g, b;
};

// Index 0 black, 1 blue, ... 7 light grey, 8 dark grey, ... 15 white.
extern const std::array<Rgb, 16> kPalette;

struct Framebuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row, palette indices 0..15

  Framebuffer() = default;
  Framebuffer(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  // Palette index at (x, y); 0 outside the frame.
  std::uint8_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

}  // namespace graphics
