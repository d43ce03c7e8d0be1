// tool-links: kv_system
//
// Writes the three results files of a plausible KAVRO run, for the shipped
// examples and for trying SKETRAN on a fresh machine:
//
//   make_results DIR BASE     writes DIR/BASE.skc, DIR/BASE.skd, DIR/BASE.kvp
//
// The model is Terzaghi's one-dimensional consolidation, solved by explicit
// finite differences in the height-of-solids coordinate z of each material:
//
//   du/dt = c d2u/dz2,  u = 0 at both drained boundaries,
//
// where every load step (a new fill lift) raises the excess pore-water
// pressure u at once by the weight it adds. Effective stress is total
// (buoyant) stress less u, and the void ratio follows the compression line
// e = e1 - Cc log10(s' / 1 psf). Units: feet of solids, lb/ft2, days.
//
// * Compressible foundation: 8 ft of solids of clay in three layers with tops
//   at 3.0, 5.5 and 8.0 ft (the level values of the .skc file), drained at top
//   and bottom, preloaded by 200 lb/ft2, loaded by the weight of the fill.
// * Dredged fill: three lifts of 1.5 ft of solids placed on days 0, 200 and
//   450; each arrives as a slurry whose own weight is carried entirely by the
//   pore water, and drains to its surface and to the foundation.
// * Surface elevation: the true thickness, sum of dz (1 + e), of foundation
//   and fill, every ten days for three years.
//
// Profiles are written at the print times 30, 150, 230, 365, 480 and 1095
// days: 17 points through the foundation, 11 points per fill lift.

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/sample_file.h"

namespace {

constexpr double kUnitWeightWater = 62.4;                              // lb/ft3
constexpr double kBuoyantPerSolids = (2.70 - 1.0) * kUnitWeightWater;  // lb/ft2 per ft of solids
constexpr double kDz = 0.05;                                           // ft of solids
constexpr double kDt = 0.05;                                           // days

struct Lift {
  double day;
  double solids;  // ft of solids
};
constexpr Lift kLifts[] = {{0, 1.5}, {200, 1.5}, {450, 1.5}};
constexpr double kPrintDays[] = {30, 150, 230, 365, 480, 1095};

// Clay layers of the foundation, bottom up: top of the layer, void ratio at
// 1 lb/ft2 and compression index.
struct Layer {
  double top;
  double e1;
  double cc;
};
constexpr Layer kFoundationLayers[] = {{3.0, 3.6, 0.55}, {5.5, 4.4, 0.75}, {8.0, 5.2, 0.95}};
constexpr double kFoundationSolids = 8.0;
constexpr double kPreload = 200.0;
constexpr double kFoundationC = 0.008;  // ft2 of solids per day

constexpr double kFillE1 = 10.5;
constexpr double kFillCc = 2.6;
constexpr double kFillC = 0.0012;

double VoidRatio(double e1, double cc, double effective) {
  return e1 - cc * std::log10(std::max(effective, 1.0));
}

const Layer& LayerAt(double z) {
  for (const Layer& layer : kFoundationLayers) {
    if (z <= layer.top + 1e-9) return layer;
  }
  return kFoundationLayers[2];
}

// Node values of one consolidating column: u at z = i * kDz.
struct Column {
  std::vector<double> u;
  double Height() const { return (static_cast<double>(u.size()) - 1) * kDz; }
  void Step(double c) {
    const double r = c * kDt / (kDz * kDz);
    std::vector<double> next(u.size(), 0.0);
    for (std::size_t i = 1; i + 1 < u.size(); ++i) {
      next[i] = u[i] + r * (u[i - 1] - 2 * u[i] + u[i + 1]);
    }
    u.swap(next);  // both ends stay drained
  }
  // u at z by linear interpolation between nodes.
  double At(double z) const {
    const double p = z / kDz;
    const std::size_t i = std::min(static_cast<std::size_t>(p), u.size() - 2);
    const double f = p - static_cast<double>(i);
    return u[i] * (1 - f) + u[i + 1] * f;
  }
};

struct Model {
  Column foundation;
  Column fill;
  double fillSolids = 0;

  double FoundationEffective(double z, double u) const {
    return kPreload + kBuoyantPerSolids * (kFoundationSolids - z) + kBuoyantPerSolids * fillSolids -
           u;
  }
  double FillEffective(double z, double u) const {
    return kBuoyantPerSolids * (fillSolids - z) - u;
  }

  void AddLift(double solids) {
    const double weight = kBuoyantPerSolids * solids;
    for (std::size_t i = 1; i + 1 < foundation.u.size(); ++i) foundation.u[i] += weight;
    fillSolids += solids;
    const std::size_t nodes = static_cast<std::size_t>(std::lround(fillSolids / kDz)) + 1;
    if (fill.u.empty()) fill.u.assign(1, 0.0);
    for (std::size_t i = 1; i < fill.u.size(); ++i) fill.u[i] += weight;
    while (fill.u.size() < nodes) {
      const double z = static_cast<double>(fill.u.size()) * kDz;
      fill.u.push_back(kBuoyantPerSolids * (fillSolids - z));
    }
    fill.u.front() = 0;
    fill.u.back() = 0;
  }

  double SurfaceElevation() const {
    double height = 0;
    for (std::size_t i = 0; i + 1 < foundation.u.size(); ++i) {
      const double z = (static_cast<double>(i) + 0.5) * kDz;
      const double u = 0.5 * (foundation.u[i] + foundation.u[i + 1]);
      const Layer& layer = LayerAt(z);
      height += kDz * (1 + VoidRatio(layer.e1, layer.cc, FoundationEffective(z, u)));
    }
    for (std::size_t i = 0; i + 1 < fill.u.size(); ++i) {
      const double z = (static_cast<double>(i) + 0.5) * kDz;
      const double u = 0.5 * (fill.u[i] + fill.u[i + 1]);
      height += kDz * (1 + VoidRatio(kFillE1, kFillCc, FillEffective(z, u)));
    }
    return height;
  }
};

void WriteFoundationBlock(sys::FileReplacement& f, const Model& m, double day) {
  constexpr int kPoints = 17;
  f.Write(tools::Formatted("%6d\n%12.3f\n", kPoints, day));
  for (int i = 0; i < kPoints; ++i) {
    const double z = kFoundationSolids * i / (kPoints - 1);
    const double u = m.foundation.At(z);
    const Layer& layer = LayerAt(z);
    const double s = m.FoundationEffective(z, u);
    f.Write(tools::Formatted("%10.4f %12.3f %12.3f %10.4f\n", z, u, s,
                             VoidRatio(layer.e1, layer.cc, s)));
  }
}

void WriteFillBlock(sys::FileReplacement& f, const Model& m, double day) {
  const int lifts = static_cast<int>(std::lround(m.fillSolids / 1.5));
  const int points = 10 * lifts + 1;
  f.Write(tools::Formatted("%6d\n%12.3f\n", points, day));
  for (int i = 0; i < points; ++i) {
    const double z = m.fillSolids * i / (points - 1);
    const double u = m.fill.At(z);
    const double s = m.FillEffective(z, u);
    f.Write(
        tools::Formatted("%10.4f %12.3f %12.3f %10.4f\n", z, u, s, VoidRatio(kFillE1, kFillCc, s)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_results DIR BASE\n");
    return 2;
  }
  const std::string base = std::string(argv[1]) + "/" + argv[2];
  // Written as the run goes; a write that fails shows at the commit, and a file not committed
  // goes.
  sys::FileReplacement skc(tools::SampleFileOptions()), skd(tools::SampleFileOptions()),
      kvp(tools::SampleFileOptions());
  const std::pair<sys::FileReplacement*, std::string> files[] = {
      {&skc, base + ".skc"}, {&skd, base + ".skd"}, {&kvp, base + ".kvp"}};
  for (const auto& [file, path] : files) {
    if (tools::Reported(path, file->Begin(path)) != 0) return 1;
  }
  skc.Write(tools::Formatted("%6d\n", 3));
  for (const Layer& layer : kFoundationLayers) skc.Write(tools::Formatted("%10.4f\n", layer.top));

  Model m;
  m.foundation.u.assign(static_cast<std::size_t>(std::lround(kFoundationSolids / kDz)) + 1, 0.0);
  std::size_t nextLift = 0;
  std::size_t nextPrint = 0;
  const long steps = std::lround(kPrintDays[5] / kDt);
  for (long step = 0; step <= steps; ++step) {
    const double day = static_cast<double>(step) * kDt;
    while (nextLift < std::size(kLifts) && kLifts[nextLift].day <= day + 1e-9) {
      m.AddLift(kLifts[nextLift++].solids);
    }
    if (step % std::lround(10 / kDt) == 0)
      kvp.Write(tools::Formatted("%10.1f %10.4f\n", day, m.SurfaceElevation()));
    if (nextPrint < std::size(kPrintDays) && kPrintDays[nextPrint] <= day + 1e-9) {
      WriteFoundationBlock(skc, m, kPrintDays[nextPrint]);
      WriteFillBlock(skd, m, kPrintDays[nextPrint]);
      ++nextPrint;
    }
    m.foundation.Step(kFoundationC);
    m.fill.Step(kFillC);
  }
  for (const auto& [file, path] : files) {
    if (tools::Reported(path, file->Commit()) != 0) return 1;
  }
  return 0;
}
