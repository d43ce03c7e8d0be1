#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace data {

// Capacities of the problem tables. Every table is indexed from 1; index 0 exists and is unused.
inline constexpr int kIncompFoundationEntries = 7;
inline constexpr int kMaxFoundationLayers = 100;
inline constexpr int kFoundationLayerColumns = 3;
inline constexpr int kMaxMaterials = 30;
inline constexpr int kMaterialColumns = 5;
inline constexpr int kCurveColumns = 3;
inline constexpr int kMaxPoints = 60;
inline constexpr int kMaxScheduleRows = 100;
inline constexpr int kScheduleColumns = 8;
inline constexpr int kClimateRows = 2;
inline constexpr int kMonths = 12;

// Entries of IncompFoundation(i), the incompressible foundation.
inline constexpr int kFoundationVoidRatio = 1;
inline constexpr int kFoundationPermeability = 2;
inline constexpr int kDrainagePathLength = 3;
inline constexpr int kFoundationTopElevation = 4;
inline constexpr int kWaterTableElevation = 5;
inline constexpr int kUnitWeightOfWater = 6;
inline constexpr int kSecondaryCompressionPressure = 7;  // excess pore pressure where it starts

// Columns of Material(c, col).
inline constexpr int kMaterialId = 1;          // identification number; 0: never defined
inline constexpr int kSpecificGravity = 2;     // of the solids
inline constexpr int kSecondaryRatio = 3;      // Cα/Cc
inline constexpr int kRecompressionRatio = 4;  // Cr/Cc
inline constexpr int kCurvePointCount = 5;     // points of MaterialCurve(c, ...) in use

// Quantities of MaterialCurve(c, quantity, p).
inline constexpr int kVoidRatio = 1;
inline constexpr int kEffectiveStress = 2;
inline constexpr int kPermeability = 3;

// Columns of FillSchedule(k, col); row 1 is the first dredged fill layer,
// row k > 1 print time k - 1 (column 1 is not used in row 1).
inline constexpr int kPrintTime = 1;           // time periods after the first layer
inline constexpr int kFillThickness = 2;       // initial thickness; 0: no new layer
inline constexpr int kDesiccationPeriods = 3;  // time periods at which desiccation starts
inline constexpr int kDesiccationMonth = 4;    // January = 1
inline constexpr int kPrintOption = 5;         // 1, 2 or 3
inline constexpr int kFillVoidRatio = 6;       // initial void ratio
inline constexpr int kFillMaterial = 7;        // material identification number
inline constexpr int kFillSubLayers = 8;       // number of sub-layers

// Columns of FoundationLayer(i, col).
inline constexpr int kLayerThickness = 1;
inline constexpr int kLayerMaterial = 2;
inline constexpr int kLayerSubLayers = 3;

// Rows of Climate(row, month).
inline constexpr int kPanEvaporation = 1;  // Class A pan evaporation potential
inline constexpr int kRainfall = 2;

// Kind codes of the title line of a data file.
inline constexpr int16_t kInputDataKind = 1;
inline constexpr int16_t kRestartDataKind = 2;

// The whole in-memory problem plus the working values of the user interface. SINGLE values are
// float, INTEGER values int16_t. One instance is owned by the program and handed to whoever needs
// it; tests make their own. It is large (about 40 KB): prefer the heap over the stack.
struct ProblemData {
  std::string ProblemTitle;
  int16_t FileKind = 0;
  int16_t ContinuationOption = 0;
  int16_t ExecutionOption = 0;
  int16_t SecondaryCompression = 0;
  int16_t NumFoundationLayers = 0;
  int16_t NumFoundationMaterials = 0;
  int16_t NumFillMaterials = 0;
  int16_t NumScheduleRows = 0;
  float DesiccationLimit = 0;
  float ShrinkageLimit = 0;
  float MaxDryingDepth = 0;
  float EvaporationEfficiency = 0;
  float SaturationAtDesiccationLimit = 0;
  int16_t DaysPerMonth = 0;
  float DrainageEfficiency = 0;
  int16_t NumNewFillMaterials = 0;
  int16_t NumNewFillLayers = 0;

  // Working values.
  int16_t RestartMode = 0;
  int16_t DialogMode = 0;
  int16_t CurrentItem = 0;
  std::string DataFileName;
  std::string KeyRestoreText;

  // Tables, addressed as Table[row][column] (and MaterialCurve[material][column][point]).
  std::array<float, kIncompFoundationEntries + 1> IncompFoundation{};
  std::array<std::array<float, kFoundationLayerColumns + 1>, kMaxFoundationLayers + 1>
      FoundationLayer{};
  std::array<std::array<float, kMaterialColumns + 1>, kMaxMaterials + 1> Material{};
  std::array<std::array<std::array<float, kMaxPoints + 1>, kCurveColumns + 1>, kMaxMaterials + 1>
      MaterialCurve{};
  std::array<std::array<float, kScheduleColumns + 1>, kMaxScheduleRows + 1> FillSchedule{};
  std::array<std::array<float, kMonths + 1>, kClimateRows + 1> Climate{};

  bool operator==(const ProblemData&) const = default;
};

// One point of a compressibility and permeability curve (MaterialCurve(c, ..., p)), as a
// screen, a database or a file holds it.
struct CurvePoint {
  float stress = 0;  // effective stress
  float voidRatio = 0;
  float permeability = 0;
  bool operator==(const CurvePoint&) const = default;
};

// Discards the problem and the working values: every count, code, scalar and table entry becomes
// 0 and every text empty.
void ResetProblemData(ProblemData& problem);

// Discards the problem values but keeps the working values (RestartMode, DialogMode, CurrentItem,
// DataFileName, KeyRestoreText), for readers that must start from a clean problem while the file
// dialog is still running.
void ResetProblemValues(ProblemData& problem);

// Sets Material(c,3) = 0.04 and Material(c,4) = 0.15 for every material row
// c = 1..NumFoundationMaterials + NumFillMaterials (rows beyond the table's capacity are ignored).
void ApplySecondaryCompressionDefaults(ProblemData& problem);

// SecondaryCompression as the problem implies it: 1 when IncompFoundation(7), the pressure at
// which secondary compression starts, is not 0, else 0. The flag is in no file, so a reader and
// the problem description screen both derive it this way.
void DeriveSecondaryCompression(ProblemData& problem);

// Number of material rows in use, NumFoundationMaterials + NumFillMaterials, as an int so that the
// sum of two int16_t counts cannot wrap.
int MaterialRowCount(const ProblemData& problem);

}  // namespace data
