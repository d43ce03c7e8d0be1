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
  kDesiccationLimit,
  kShrinkageLimit,
  kDaysPerMonth,
  kDrainageEfficiency,
  kClimateValue,
  kEvaporationEfficiency,
  kSaturation,
  kDryingDepth,

  // Rules a screen enforces beyond the completeness check (errors of ScreenRuleFindings).
  kContinuationOption,  // Probinfo stores 1 or 2
  kExecutionOption,     // Execdata stores 1, 2 or 3
  kFoundationZero,      // Mapricom: A, B and C greater than 0
  kDuplicateMaterial,   // Maproper: two materials share an identification
  kLayerNotFoundation,  // Maprocom: a layer names no compressible foundation material
  kFirstNotFill,        // Fdrfill2: the first fill names no dredged fill material
  kNewFillNotFill,      // Dfptime2: a new fill names no dredged fill material (input data)
  kPrintOption,         // Fdrefill, DredgeFillPT store 1, 2 or 3
  kNewFillLayerCount,   // Nndflaye: at least one new layer (restart data)

  // Warnings.
  kPrintTimesNotIncreasing,  // a print time is not after the one before
  kFallingStress,            // curve: the effective stress does not rise as the void ratio falls
  kVoidRatioNotFalling,      // curve: the void ratio does not fall as the effective stress rises
  kPermeabilityNotFalling,   // curve: permeability does not fall with the void ratio
  kValueJump,                // curve: a value ten times off its neighbours (or their slope)
  kSecondaryWithoutCaCc,     // secondary compression simulated, a material's Ca/Cc is 0
  kImplausibleGravity,       // specific gravity of solids outside 2.0 to 3.0
  kAboveOne,                 // a degree of saturation or an efficiency above 1
  kShrinkageAboveLimit,      // shrinkage limit at or above the desiccation limit
  kVoidRatioOffCurve,        // a fill's initial void ratio outside its material's curve

  // Reading (kvi): where a file's lines fall out of step with the layout.
  kRunningNumber,   // a running number that is not its line's place
  kCountOutOfStep,  // a count after which the lines fall out of step
  kDecimalComma,    // "62,4": the reader takes a comma between digits as two values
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
  int line = 0;          // physical line of the data file holding the value; 0 when unknown
  std::string sentence;  // "dredged fill material 1 (identification 2): Cr/Cc 0 is not ..."
  std::string what;      // the sentence without the place: "Cr/Cc 0 is not greater than 0"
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

// The rules the screens enforce beyond the completeness check, as errors that name the screen
// refusing the value: options only the screens' option groups can store, the incompressible
// foundation's A to C above 0, unique identifications, layers naming a material of their own
// kind (foundation layers a compressible foundation material, fill layers a dredged fill
// material). VARDELO opens and saves such files; kvi check reports them.
std::vector<Finding> ScreenRuleFindings(const ProblemData& problem,
                                        const SourceLines* lines = nullptr);
// The same on restart data: identifications, print options and at least one new layer (a new
// fill may name a material of the continued run).
std::vector<Finding> RestartScreenRuleFindings(const ProblemData& problem,
                                               const SourceLines* lines = nullptr);

// The warnings on input data, in the order of the file. Counts beyond a table are left to the
// check: nothing here looks outside a table.
std::vector<Finding> InputDataWarnings(const ProblemData& problem,
                                       const SourceLines* lines = nullptr);

// The warnings on restart data. A new layer may name a material of the run it continues, so an
// identification the new materials do not define is not a warning here.
std::vector<Finding> RestartWarnings(const ProblemData& problem,
                                     const SourceLines* lines = nullptr);

// What the reading of a data file noted, as errors at their lines: a value with a decimal comma,
// and where the lines first fall out of step with the layout (a running number that is not its
// line's place, or the count to blame when running numbers sit among the values). These come
// before the findings that follow from them.
std::vector<Finding> ReadingFindings(const SourceLines& lines);

// The sentence of the first error of the check on input data, or empty when it passes: what
// failed and where VARDELO holds it ("Ca/Cc 0 is not greater than 0 under Number and Properties of
// Compressible Foundation and Dredged Fill Materials, compressible foundation material 1"), the
// third line of the save refusal.
std::string FirstCheckFailure(const ProblemData& problem, CheckMode mode = CheckMode::kFull);

struct CurveFinding {
  FindingKind kind = FindingKind::kValueJump;  // kFallingStress, kVoidRatioNotFalling,
                                               // kPermeabilityNotFalling or kValueJump
  int point = 0;                               // 1-based point the finding is about
  std::string sentence;                        // "point 5: ...", without the material
};

// The curve warnings of `points` (point 1 first; one or two points are a curve too): consecutive
// points whose effective stress does not move against the void ratio (a falling stress, or a void
// ratio that does not fall), or whose permeability does not move with it; an inner point whose
// value is more than ten times both neighbours' or less than a tenth of both; on a curve of four
// points or more, an end point whose effective stress or permeability lies more than ten times
// off the value the next two points' slope on the logarithmic axis gives it (negative values are
// left to the check).
std::vector<CurveFinding> CurveWarnings(std::span<const CurvePoint> points);

// Material row c in the screens' words when rows 1..foundationMaterials are the compressible
// foundation materials: "compressible foundation material 2", "dredged fill material 1".
std::string MaterialName(int c, int foundationMaterials);

// The text of a value in a sentence: its data file form with a zero before a leading point
// ("0.04", "-0.5", "1E-08"), "NaN" or "infinity" when not finite.
std::string ShownValue(float value);

}  // namespace data
