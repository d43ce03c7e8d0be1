/*
 * Runs a shell command and turns the binary PPM it prints into RGB pixels that tests can probe or
 * count.
 */
#include "e2e/ppm_image.h"

#include <cstdio>

#include "e2e/tmux_session.h"

namespace e2e {

int Image::Count(Rgb colour) const {
  int n = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) n += At(x, y) == colour;
  }
  return n;
}

Image DecodePpm(const std::string& command) {
  const std::string ppm = RunCommand(command);
  Image image;
  int maxval = 0, used = 0;
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &maxval, &used) != 3) {
    return {};
  }
  // The %n count stops after maxval, and one more byte separates the header from the pixels: "P6
  // 640 480 255" and a newline give used = 14, so data starts at 15.
  image.data = ppm.substr(static_cast<std::size_t>(used) + 1);
  if (image.data.size() < static_cast<std::size_t>(image.width) * image.height * 3) return {};
  return image;
}

Image DecodePng(const std::string& png) { return DecodePpm("pngtopnm '" + png + "' 2>/dev/null"); }

}  // namespace e2e
