// Writes the two shipped databases of typical values into a folder (default:
// examples/ of the source tree): FDESICAT.DAT, desiccation parameters of
// dredged fill soils, and EVAPRECI.DAT, monthly Class A pan evaporation and
// rainfall of placement areas. Every record is modelled, not measured, and
// its site name says so ("Model: ...").
//
// Units, one consistent system (the example problem's): lengths in feet.
// Evaporation and rainfall are in feet per month, the maximum depth of
// second-stage drying in feet; the desiccation and shrinkage limits are void
// ratios; the plasticity index and liquid limit are water contents in percent.
//
// FDESICAT.DAT, records of four lines:
//   1  the record number
//   2  the site name
//   3  the liquid limit LL, the plasticity index PI
//   4  the specific gravity of solids Gs, the desiccation limit, the shrinkage
//      limit, the maximum depth of second-stage drying
// The leading numbers of lines 3 and 4 (LL, Gs) are ignored by the program;
// they are the model's inputs, kept so that the values can be checked. The
// model, for a saturated soil (void ratio = water content x Gs):
//   desiccation limit  e_DL = 1.8 x LL x Gs / 100 (the water content at which
//                      first-stage drying ends taken as 1.8 times the liquid
//                      limit);
//   shrinkage limit    e_SL = w_SL x Gs / 100 with Casagrande's estimate from
//                      the plasticity chart, w_SL = 46.4 (LL + 43.5) / (PI +
//                      46.4) - 43.5;
//   drying depth       1.0 ft + PI / 50 ft, at most 3.0 ft (a judgement rule:
//                      crusts of 1 to 3 ft, deeper in the more plastic clays
//                      that crack deeper).
//
// EVAPRECI.DAT, records of fourteen lines: the record number, the site name,
// then for January to December the month number, the evaporation and the
// rainfall. The model of each climate type is a yearly cycle around the
// annual total A (inches) with relative amplitude a and peak month p:
//   value of month m = A / 12 x (1 + a cos(2 pi (m - p) / 12)) inches,
// written in feet. The twelve values add up to A. The totals and seasons are
// typical of the climate types named (humid subtropical: wet all year with a
// summer peak; Mediterranean: dry summers; monsoon: a wet season of a few
// months), not of any one station.
// tool-links: kv_system
#include <cmath>
#include <string>

#include "tools/sample_file.h"

namespace {

struct Soil {
  const char* name;
  double liquidLimit, plasticityIndex, specificGravity;
};

const Soil kSoils[] = {
    {"Model: very fat clay CH, LL 140", 140, 100, 2.72},
    {"Model: fat clay CH, LL 110", 110, 75, 2.72},
    {"Model: fat clay CH, LL 90", 90, 60, 2.72},
    {"Model: elastic silt MH, LL 80", 80, 35, 2.70},
    {"Model: organic clay OH, LL 70", 70, 30, 2.55},
    {"Model: lean clay CL, LL 45", 45, 25, 2.70},
    {"Model: sandy silt ML, LL 35", 35, 8, 2.65},
};

struct Cycle {
  double annualInches, amplitude, peakMonth;
};

struct Climate {
  const char* name;
  Cycle evaporation, rainfall;
};

const Climate kClimates[] = {
    {"Model: humid subtropical", {60, 0.45, 6.5}, {60, 0.25, 7}},
    {"Model: humid continental", {42, 0.90, 7}, {36, 0.25, 6}},
    {"Model: Mediterranean", {65, 0.70, 7}, {20, 0.95, 1}},
    {"Model: semi-arid steppe", {85, 0.75, 6.5}, {14, 0.60, 6}},
    {"Model: tropical monsoon", {65, 0.25, 4}, {95, 0.90, 8}},
    {"Model: marine west coast", {32, 0.85, 7}, {45, 0.70, 12.5}},
};

constexpr double kPi = 3.14159265358979323846;

double Round(double value, double step) { return std::round(value / step) * step; }

double MonthFeet(const Cycle& c, int month) {
  double inches =
      c.annualInches / 12 * (1 + c.amplitude * std::cos(2 * kPi * (month - c.peakMonth) / 12));
  return inches / 12;
}

std::string DesiccationDatabase() {
  std::string text;
  int n = 0;
  for (const Soil& s : kSoils) {
    const double desiccationLimit = Round(1.8 * s.liquidLimit * s.specificGravity / 100, 0.01);
    const double shrinkageWater = 46.4 * (s.liquidLimit + 43.5) / (s.plasticityIndex + 46.4) - 43.5;
    const double shrinkageLimit = Round(shrinkageWater * s.specificGravity / 100, 0.01);
    const double depth = Round(std::fmin(3.0, 1.0 + s.plasticityIndex / 50), 0.1);
    text += tools::Formatted(" %d\n%s\n %g  %g\n %.2f  %.2f  %.2f  %.1f\n", ++n, s.name,
                             s.liquidLimit, s.plasticityIndex, s.specificGravity, desiccationLimit,
                             shrinkageLimit, depth);
  }
  return text;
}

std::string ClimateDatabase() {
  std::string text;
  int n = 0;
  for (const Climate& c : kClimates) {
    text += tools::Formatted(" %d\n%s\n", ++n, c.name);
    for (int m = 1; m <= 12; ++m)
      text += tools::Formatted(" %2d  %.3f  %.3f\n", m, MonthFeet(c.evaporation, m),
                               MonthFeet(c.rainfall, m));
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : "examples";
  if (tools::WriteSampleFile(folder + "/FDESICAT.DAT", DesiccationDatabase()) != 0) return 1;
  return tools::WriteSampleFile(folder + "/EVAPRECI.DAT", ClimateDatabase());
}
