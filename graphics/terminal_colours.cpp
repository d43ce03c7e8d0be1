/*
 * Turns one of the 16 palette colours into the escape sequence that selects it: ColourSgr writes
 * the components themselves for true colour, else the table number Nearest256 finds for them.
 */
#include "graphics/terminal_colours.h"

namespace graphics {

int Nearest256(const Rgb& c) {
  static constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  auto distance = [&](int r, int g, int b) {
    return (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
  };
  int best = 16, bestDistance = 1 << 30;
  for (int i = 0; i < 216; ++i) {
    const int d = distance(kLevels[i / 36], kLevels[i / 6 % 6], kLevels[i % 6]);
    if (d < bestDistance) {
      bestDistance = d;
      best = 16 + i;
    }
  }
  // A grey must be strictly nearer, so a tie keeps the cube's entry. For 85,85,85 the cube's best
  // is 95,95,95 at 300, but grey 88 is at 27 and gives 240.
  for (int i = 0; i < 24; ++i) {
    const int v = 8 + 10 * i;
    const int d = distance(v, v, v);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + i;
    }
  }
  return best;
}

std::string ColourSgr(bool trueColour, bool foreground, int index) {
  const Rgb& c = kPalette[index & 15];
  if (trueColour) {
    return std::string(foreground ? "\x1b[38;2;" : "\x1b[48;2;") + std::to_string(c.r) + ";" +
           std::to_string(c.g) + ";" + std::to_string(c.b) + "m";
  }
  return std::string(foreground ? "\x1b[38;5;" : "\x1b[48;5;") + std::to_string(Nearest256(c)) +
         "m";
}

}  // namespace graphics
