// tool-links: kv_screens
// Writes examples/Maproper.dat (or the path given), the material property
// database of typical soils, and reads it back through the program's own
// reader before it is kept.
//
// The soils are typical ones, not measured at any place. Each curve follows
// one documented model from the soil's liquid limit LL (percent), specific
// gravity of solids Gs and a permeability kL at the liquid limit:
//   compression index   Cc = 0.009 (LL - 10)            (Skempton; Terzaghi and Peck)
//   void ratio at LL    eL = Gs LL / 100, at an effective stress sL = 100 psf (about 5 kPa)
//   void ratio          e = eL - Cc log10(s / sL)        (a straight line in e - log s')
//   permeability        log10 k = log10 kL + (e - eL) / Ck, Ck = 0.5 e0
//                                                        (Tavenas et al., 1983)
// with e0 the void ratio at the lowest stress of the curve, which is listed as
// the initial void ratio. The stresses run evenly in log s' from 0.01 to
// 1000 psf; units are those of the example problem (psf, ft/day, with a unit
// weight of water of 62.4 pcf). Void ratios are rounded to 0.01 (the table
// shows two decimals), stresses and permeabilities to three digits.
//
// A record is: its number alone on a line; the site; then on one line the
// record number, soil class, liquid limit, plasticity index, initial void
// ratio, specific gravity and number of points (the program uses the class,
// the index, the void ratio and the count); then one line per point: number,
// void ratio, effective stress, permeability.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "screens/material_database.h"
#include "tools/sample_file.h"

namespace {

struct Soil {
  const char* site;
  const char* soilClass;
  double liquidLimit, plasticityIndex, specificGravity;
  double permeabilityAtLiquidLimit;  // ft/day
  int points;
};

const Soil kSoils[] = {
    {"Typical CH clay", "CH", 85, 55, 2.72, 2.0e-4, 16},
    {"Typical CH marine clay", "CH", 120, 80, 2.70, 1.0e-4, 16},
    {"Typical CL clay", "CL", 42, 22, 2.70, 6.0e-4, 13},
    {"Typical CL-ML silty clay", "CL-ML", 26, 6, 2.68, 3.0e-3, 11},
    {"Typical MH elastic silt", "MH", 65, 28, 2.65, 8.0e-4, 13},
    {"Typical ML silt", "ML", 32, 8, 2.67, 1.0e-2, 11},
    {"Typical OH organic clay", "OH", 100, 50, 2.55, 1.5e-4, 16},
    {"Typical OL organic silt", "OL", 45, 15, 2.58, 1.0e-3, 13},
    {"Typical SC clayey sand", "SC", 30, 14, 2.66, 3.0e-2, 11},
    {"Typical SM silty sand", "SM", 20, 3, 2.66, 3.0e-1, 11},
};

constexpr double kStressAtLiquidLimit = 100;  // psf
constexpr double kLowestStress = 0.01, kHighestStress = 1000;

double RoundTo(double value, double step) { return std::round(value / step) * step; }

// Three significant digits.
double ThreeDigits(double value) {
  const double step = std::pow(10.0, std::floor(std::log10(value)) - 2);
  return RoundTo(value, step);
}

std::string Text(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The stress as written: three digits, no trailing zeros ("0.0215", "46.4", "1000").
std::string StressText(double s) {
  std::string t = Text("%.6f", s);
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}

std::string Record(int number, const Soil& soil) {
  const double cc = 0.009 * (soil.liquidLimit - 10);
  const double eL = soil.specificGravity * soil.liquidLimit / 100;
  auto voidRatio = [&](double s) {
    return RoundTo(eL - cc * std::log10(s / kStressAtLiquidLimit), 0.01);
  };
  const double e0 = voidRatio(kLowestStress);
  const double ck = 0.5 * e0;
  std::string out = std::to_string(number) + "\n" + soil.site + "\n";
  out += std::to_string(number) + "," + soil.soilClass + "," + Text("%g", soil.liquidLimit) + "," +
         Text("%g", soil.plasticityIndex) + "," + Text("%.2f", e0) + "," +
         Text("%.2f", soil.specificGravity) + "," + std::to_string(soil.points) + "\n";
  const double decades = std::log10(kHighestStress / kLowestStress);
  for (int j = 0; j < soil.points; ++j) {
    const double s = ThreeDigits(kLowestStress * std::pow(10.0, decades * j / (soil.points - 1)));
    const double e = voidRatio(s);
    const double k = ThreeDigits(soil.permeabilityAtLiquidLimit * std::pow(10.0, (e - eL) / ck));
    out += std::to_string(j + 1) + " " + Text("%.2f", e) + " " + StressText(s) + " " +
           Text("%.2E", k) + "\n";
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "examples/Maproper.dat";
  std::string text;
  int number = 0;
  for (const Soil& soil : kSoils) text += Record(++number, soil);

  screens::MaterialRead check = screens::ParseMaterialDatabase(text);
  if (!check.ok() || check.records.size() != std::size(kSoils)) {
    std::fprintf(stderr, "Maproper.dat does not read back: %s (line %d)\n",
                 check.status.message().c_str(), check.line);
    return 1;
  }
  return tools::WriteSampleFile(path, text);
}
