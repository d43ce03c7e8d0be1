#pragma once
// Pictures decoded to RGB through netpbm, for checking frames by pixels.

#include <string>

namespace e2e {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

struct Image {
  int width = 0, height = 0;
  std::string data;  // RGB, row by row
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1]),
            static_cast<unsigned char>(data[i + 2])};
  }
  int Count(Rgb colour) const;
};

// The pixels of the binary PPM (maxval 255) that `command` writes; an empty
// image (width 0) when it writes none.
Image DecodePpm(const std::string& command);
// A PNG file, through pngtopnm.
Image DecodePng(const std::string& png);

}  // namespace e2e
