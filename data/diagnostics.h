#pragma once

#include <span>
#include <string>
#include <vector>

#include "data/check_problem_data.h"
#include "data/problem_data.h"
#include "data/source_lines.h"

namespace data {

// The completeness check and the warnings as a list of findings that say what failed and where,
// in an engineer's words ("material 3 (identification 12): point 5 has a negative permeability").
// CheckProblemData is built on CheckFindings, so the two can never disagree.

enum class Severity {
  kError,    // a test of the completeness check failed: the problem is not complete
  kWarning,  // accepted, but almost surely not what the engineer meant
};

// Every test of the completeness check and every warning. Tests that look at several values give
// one finding per value that fails (or, for a curve point, per point).
enum class FindingKind {
  // Counts the tables cannot hold.
  kLayerCount,
  kMaterialCount,
  kScheduleRowCount,
  kPointCapacity,
  // The incompressible foundation.
  kFoundationValue,  // A, B and C >= 0
  kUnitWeight,       // F > 0
  kSecondaryStart,   // G >= 0
  kFillMaterialCount,
  // Compressible foundation layers.
  kLayerThickness,
  kLayerMaterial,
  kLayerSubLayers,
  // Materials and their curves.
  kMaterialId,
  kSpecificGravity,
  kCaCc,
  kCrCc,
  kPointCount,
  kNegativePoint,
  // The first dredged fill layer and the print times.
  kPrintTimeCount,
  kFirstThickness,
  kFirstDesiccationStart,
  kFirstMonth,
  kFirstVoidRatio,
  kFirstMaterial,
  kFirstSubLayers,
  kPrintTimeDays,
  kPrintThickness,
  kPrintDesiccationStart,
  kPrintMonth,
  kNewFillVoidRatio,
  kNewFillMaterial,
  kNewFillSubLayers,
  // Desiccation and climate.
  kDesiccationValue,  // desiccation limit, shrinkage limit, days per month, drainage efficiency
  kClimateValue,
  kDryingValue,  // evaporation efficiency, saturation, drying depth

  // Warnings.
  kUndefinedMaterial,        // a layer names an identification no material defines
  kDuplicateMaterial,        // two materials share an identification
  kPrintTimesNotIncreasing,  // a print time is not after the one before
  kVoidRatioNotFalling,      // curve: void ratio does not fall as effective stress rises
  kPermeabilityNotFalling,   // curve: permeability does not fall with the void ratio
  kFewPoints,                // curve: fewer than 3 points
  kValueJump,                // curve: a value jumps by more than ten times from both neighbours
  kSecondaryWithoutCaCc,     // secondary compression simulated, a material's Ca/Cc is 0
};

// Where a finding lies.
enum class Table {
  kCounts,            // the counts of the tables
  kIncompFoundation,  // row = entry 1..7
  kFoundationLayer,   // row = layer
  kMaterial,          // row = material row, point = curve point (0: the material line)
  kFillSchedule,      // row = schedule row (1 = first dredged fill layer, k = print time k-1)
  kDesiccation,       // the desiccation scalars
  kClimate,           // row = month
};

struct Finding {
  Severity severity = Severity::kError;
  FindingKind kind = FindingKind::kLayerCount;
  Table table = Table::kCounts;
  int row = 0;
  int point = 0;
  int line = 0;  // physical line of the data file holding the value; 0 when unknown
  std::string sentence;
};

// The completeness check (as CheckProblemData) on input data: one finding per failing test, in
// the order of the check. Empty exactly when CheckProblemData passes. `lines`, when given, is
// where the problem was read from.
std::vector<Finding> CheckFindings(const ProblemData& problem, CheckMode mode,
                                   const SourceLines* lines = nullptr);

// The same tests on restart data, which no program of VARDELO's checks: the counts, the new
// materials (rows 1..NumNewFillMaterials) and the new layers (schedule rows 2..NumNewFillLayers+1),
// sub-layers included.
std::vector<Finding> CheckRestartFindings(const ProblemData& problem,
                                          const SourceLines* lines = nullptr);

// The warnings on input data, in the order of the file. Counts beyond a table are left to the
// check: nothing here looks outside a table.
std::vector<Finding> InputDataWarnings(const ProblemData& problem,
                                       const SourceLines* lines = nullptr);

// The warnings on restart data. A new layer may name a material of the run it continues, so an
// identification the new materials do not define is not a warning here.
std::vector<Finding> RestartWarnings(const ProblemData& problem,
                                     const SourceLines* lines = nullptr);

// The sentence of the first error of the check on input data, or empty when it passes.
std::string FirstCheckFailure(const ProblemData& problem, CheckMode mode = CheckMode::kFull);

struct CurveFinding {
  FindingKind kind = FindingKind::kFewPoints;  // kVoidRatioNotFalling, kPermeabilityNotFalling,
                                               // kFewPoints or kValueJump
  int point = 0;         // 1-based point the finding is about; 0 for the whole curve
  std::string sentence;  // "point 5: ...", without the material
};

// The curve warnings of `points` (point 1 first): fewer than 3 points; consecutive points whose
// void ratio does not fall as the effective stress rises, or whose permeability does not fall
// with the void ratio; an inner point whose value is more than ten times both neighbours' or less
// than a tenth of both (negative values are left to the check).
std::vector<CurveFinding> CurveWarnings(std::span<const CurvePoint> points);

// The text of a value in a sentence: its data file form with a zero before a leading point
// ("0.04", "-0.5", "1E-08"), "NaN" or "infinity" when not finite.
std::string ShownValue(float value);

}  // namespace data
