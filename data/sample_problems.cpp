/*
 * Fills whole ProblemData values, either with fixed numbers or with numbers drawn from a seed.
 * Each maker resets the problem first, so a field it does not set keeps its reset value. Rows,
 * points and months count from 1. The random makers hand one Draw through all helpers, so adding,
 * removing or moving a draw changes what later fields get from the same seed. Materials must be
 * filled before layers and schedule rows, because MaterialOf reads their identifications from the
 * table.
 */
#include "data/sample_problems.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace data {
namespace {

// Writes the values to consecutive columns starting at `from` and leaves the other columns alone.
// There is no bounds check: `from` plus the number of values must fit the row.
void SetRow(auto& row, std::initializer_list<float> values, int from = 1) {
  std::copy(values.begin(), values.end(), row.begin() + from);
}

void SetPoint(ProblemData& pd, int c, int p, float voidRatio, float stress, float permeability) {
  pd.MaterialCurve[c][kVoidRatio][p] = voidRatio;
  pd.MaterialCurve[c][kEffectiveStress][p] = stress;
  pd.MaterialCurve[c][kPermeability][p] = permeability;
}

// Draws from a standard engine with mappings of our own: the standard distributions differ
// between libraries, the engine's sequence does not.
class Draw {
 public:
  explicit Draw(uint32_t seed) : engine_(seed) {}

  // A whole number in lo..hi.
  int Int(int lo, int hi) { return lo + static_cast<int>(engine_() % uint32_t(hi - lo + 1)); }
  // Uses up one engine number. OneIn(4) is true when a draw from 1..4 gives 1, about one time in
  // four.
  bool OneIn(int n) { return Int(1, n) == 1; }

  // A positive value of 1 to 9 significant digits between about 1E-12 and 1E+08; now and then
  // one of the plain values engineers type.
  float Positive() {
    if (OneIn(4)) {
      static const float kPlain[] = {1, 2, 2.5f, 10, .5f, .04f, .15f, 100, 62.4f, .000001f};
      return kPlain[Int(0, 9)];
    }
    // Builds a decimal number digit by digit. Three digits drawn as 4, 0, 7 make the mantissa 407;
    // with a drawn exponent of -2 the result is 407 * 10^(-2 - 3 + 1) = 0.0407, so the exponent
    // belongs to the first digit.
    const int digits = Int(1, 9);
    // The first digit is never 0, which keeps the value positive and the leading digit
    // significant.
    double mantissa = Int(1, 9);
    for (int i = 1; i < digits; ++i) mantissa = mantissa * 10 + Int(0, 9);
    return static_cast<float>(mantissa * std::pow(10.0, Int(-12, 8) - digits + 1));
  }
  float NonNegative() { return OneIn(8) ? 0.0f : Positive(); }
  // A third of the values are negative. Zero comes only from the other two thirds, at one in
  // eight, so about one value in twelve is 0.
  float Any() { return OneIn(3) ? -Positive() : NonNegative(); }
  float Whole(int lo, int hi) { return static_cast<float>(Int(lo, hi)); }

  // A title as the problem screen stores it: printable characters but the single quote, and
  // code page 437 characters above 127.
  std::string Title() {
    std::string title;
    const int length = Int(0, 60);
    for (int i = 0; i < length; ++i) {
      // Kept as an int so that codes up to 0xFF stay positive until the cast to char.
      int c = OneIn(6) ? Int(0x80, 0xFF) : Int(0x20, 0x7E);
      // A single quote inside the title would end it early on reading, since ScanTitleLine takes
      // the second quote as the closing one.
      if (c == '\'') c = '"';
      title += static_cast<char>(c);
    }
    return title;
  }

 private:
  std::mt19937 engine_;
};

// Materials rows 1..count with their curves, identification numbers from 1.
void RandomMaterials(ProblemData& pd, Draw& draw, int count, bool secondary) {
  // With a capacity of 30, row 4 gets identification 4, 34 or 64, numbers no other row can get.
  // When `secondary` is false, columns 3 and 4 get the fixed .04 and .15 and use up no draws, so
  // the flag also shifts the values drawn afterwards.
  for (int c = 1; c <= count; ++c) {
    const int points = draw.OneIn(5) ? draw.Int(1, kMaxPoints) : draw.Int(1, 8);
    // Identifications c, c + 30 or c + 60: never two alike, as the material screen demands.
    SetRow(pd.Material[c],
           {float(c + kMaxMaterials * draw.Int(0, 2)), draw.Positive(),
            secondary ? draw.Positive() : .04f, secondary ? draw.Positive() : .15f, float(points)});
    for (int p = 1; p <= points; ++p) {
      SetPoint(pd, c, p, draw.NonNegative(), draw.NonNegative(), draw.NonNegative());
    }
  }
}

// The identification of one of material rows first..last, drawn; 1 when the range is empty (a
// material of the run that restart data continues).
float MaterialOf(const ProblemData& pd, Draw& draw, int first, int last) {
  // Returns the identification stored in the row, not the row number, as the two can differ by 30
  // or 60. The test for an empty range also keeps Int from dividing by a range of 0.
  return last >= first ? pd.Material[draw.Int(first, last)][kMaterialId] : 1;
}

// Schedule rows from..to as print times, each with new fill or not; new fill is of one of the
// material rows first..last.
void RandomPrintTimes(ProblemData& pd, Draw& draw, int from, int to, int first, int last) {
  for (int k = from; k <= to; ++k) {
    // Drawn before the row because it decides whether the second value, the fill thickness, is
    // positive or 0.
    const bool fill = draw.OneIn(2);
    SetRow(pd.FillSchedule[k], {draw.Whole(1, 30000), fill ? draw.Positive() : 0,
                                draw.Whole(1, 30000), draw.Whole(1, 12), draw.Whole(1, 3)});
    // A row without fill keeps the reset values in these last columns. Its line in the file holds
    // five values instead of eight, so anything put here would be lost on reading back.
    if (fill) {
      SetRow(pd.FillSchedule[k],
             {draw.NonNegative(), MaterialOf(pd, draw, first, last), draw.Whole(1, 20)},
             kFillVoidRatio);
    }
  }
}

}  // namespace

void MakeRandomProblem(ProblemData& pd, uint32_t seed) {
  ResetProblemData(pd);
  Draw draw(seed);
  const bool full = draw.OneIn(10);  // now and then every table at its capacity
  pd.ProblemTitle = draw.Title();
  pd.FileKind = kInputDataKind;
  pd.ContinuationOption = static_cast<int16_t>(draw.Int(1, 2));
  pd.ExecutionOption = static_cast<int16_t>(draw.Int(1, 3));
  // Drawn early, since it decides below whether the last foundation value and two values of each
  // material are drawn or fixed.
  pd.SecondaryCompression = static_cast<int16_t>(draw.Int(0, 1));
  // What the screens accept: A to C above 0, layers of their own kind of material.
  SetRow(pd.IncompFoundation,
         {draw.Positive(), draw.Positive(), draw.Positive(), draw.Any(), draw.Any(),
          draw.Positive(), pd.SecondaryCompression ? draw.Positive() : 0});
  pd.NumFoundationMaterials = static_cast<int16_t>(full ? 10 : draw.Int(0, 4));
  pd.NumFillMaterials = static_cast<int16_t>(full ? kMaxMaterials - 10 : draw.Int(1, 4));
  // Without foundation materials there is nothing for a layer to name, so the layer count is 0 and
  // no draw is made.
  pd.NumFoundationLayers = static_cast<int16_t>(pd.NumFoundationMaterials == 0 ? 0
                                                : full ? kMaxFoundationLayers
                                                       : draw.Int(0, 6));
  const int materials = MaterialRowCount(pd);
  RandomMaterials(pd, draw, materials, pd.SecondaryCompression != 0);
  for (int i = 1; i <= pd.NumFoundationLayers; ++i) {
    SetRow(
        pd.FoundationLayer[i],
        {draw.Positive(), MaterialOf(pd, draw, 1, pd.NumFoundationMaterials), draw.Whole(1, 20)});
  }
  // Fill materials follow the foundation materials in the same table: with three foundation
  // materials the first fill material is row 4.
  const int firstFill = pd.NumFoundationMaterials + 1;
  // At least two rows, so that one print time follows row 1.
  pd.NumScheduleRows = static_cast<int16_t>(full ? kMaxScheduleRows : draw.Int(2, 8));
  // Row 1 is written from the thickness column on; the column before it keeps its reset value.
  SetRow(pd.FillSchedule[1],
         {draw.Positive(), draw.Whole(1, 30000), draw.Whole(1, 12), draw.Whole(1, 3),
          draw.NonNegative(), MaterialOf(pd, draw, firstFill, materials), draw.Whole(1, 20)},
         kFillThickness);
  RandomPrintTimes(pd, draw, 2, pd.NumScheduleRows, firstFill, materials);
  pd.DesiccationLimit = draw.Positive();
  pd.ShrinkageLimit = draw.Positive();
  pd.DaysPerMonth = static_cast<int16_t>(draw.Int(1, 31));
  pd.DrainageEfficiency = draw.Positive();
  for (int m = 1; m <= kMonths; ++m) {
    pd.Climate[kPanEvaporation][m] = draw.NonNegative();
    pd.Climate[kRainfall][m] = draw.NonNegative();
  }
  pd.EvaporationEfficiency = draw.Positive();
  pd.SaturationAtDesiccationLimit = draw.Positive();
  pd.MaxDryingDepth = draw.Positive();
}

void MakeRandomRestart(ProblemData& pd, uint32_t seed) {
  ResetProblemData(pd);
  Draw draw(seed);
  const bool full = draw.OneIn(10);
  pd.ProblemTitle = draw.Title();
  pd.FileKind = kRestartDataKind;
  pd.ContinuationOption = static_cast<int16_t>(draw.Int(1, 2));
  pd.NumNewFillMaterials = static_cast<int16_t>(full ? kMaxMaterials : draw.Int(0, 4));
  pd.NumNewFillLayers = static_cast<int16_t>(full ? kMaxScheduleRows - 1 : draw.Int(0, 6));
  // With true, the two secondary compression values are drawn for each material instead of being
  // fixed.
  RandomMaterials(pd, draw, pd.NumNewFillMaterials, true);
  // The draw 0..6 becomes 1..6, and row 2 is therefore in use. The template argument is needed
  // because the literal 1 is an int.
  pd.NumNewFillLayers = std::max<int16_t>(pd.NumNewFillLayers, 1);  // the layer screen needs one
  // With no new materials the range 1..0 is empty, and each fill names material 1.
  RandomPrintTimes(pd, draw, 2, pd.NumNewFillLayers + 1, 1, pd.NumNewFillMaterials);
}

void MakeTestCellA(ProblemData& pd) {
  ResetProblemData(pd);
  pd.ProblemTitle = "TEST CELL A";
  pd.FileKind = kInputDataKind;
  pd.ContinuationOption = 1;
  pd.ExecutionOption = 1;
  SetRow(pd.IncompFoundation, {.8f, .000001f, 10, 0, 25, 62.4f, 0});
  pd.NumFoundationLayers = 1;
  pd.NumFoundationMaterials = 1;
  pd.NumFillMaterials = 1;
  SetRow(pd.FoundationLayer[1], {20, 1, 4});
  SetRow(pd.Material[1], {1, 2.7f, .04f, .15f, 2});
  SetPoint(pd, 1, 1, 1.2f, .05f, .00002f);
  SetPoint(pd, 1, 2, .9f, 1, .000005f);
  SetRow(pd.Material[2], {2, 2.65f, .04f, .15f, 2});
  SetPoint(pd, 2, 1, 6, .01f, .001f);
  SetPoint(pd, 2, 2, 3, 1, .00001f);
  pd.NumScheduleRows = 2;
  // The 2 near the end names the fill material by its identification, set in material row 2 above.
  SetRow(pd.FillSchedule[1], {5, 30, 6, 1, 6, 2, 4}, kFillThickness);
  // The 0 in second place means no new fill, so five values complete the row.
  SetRow(pd.FillSchedule[2], {365, 0, 30, 6, 1});
  pd.DesiccationLimit = 1.5f;
  pd.ShrinkageLimit = .9f;
  pd.DaysPerMonth = 30;
  pd.DrainageEfficiency = 1;
  const float evaporation[] = {.05f, .07f, .1f, .15f, .2f, .25f, .28f, .25f, .2f, .12f, .08f, .05f};
  const float rainfall[] = {.3f, .3f, .35f, .3f, .3f, .25f, .25f, .25f, .25f, .2f, .25f, .3f};
  for (int m = 1; m <= kMonths; ++m) {
    // The arrays count from 0 and the months from 1, hence m - 1.
    pd.Climate[kPanEvaporation][m] = evaporation[m - 1];
    pd.Climate[kRainfall][m] = rainfall[m - 1];
  }
  pd.EvaporationEfficiency = 1;
  pd.SaturationAtDesiccationLimit = .95f;
  pd.MaxDryingDepth = 2;
}

// RestartFileTest compares the text written from these values byte for byte with
// examples/RESTARTA.KVI, so a changed value here needs the same change in that file.
void MakeTestCellARestart(ProblemData& pd) {
  ResetProblemData(pd);
  pd.ProblemTitle = "TEST CELL A";
  pd.FileKind = kRestartDataKind;
  pd.ContinuationOption = 2;
  pd.NumNewFillLayers = 2;
  pd.NumNewFillMaterials = 1;
  // Row 1 but identification 3, because TEST CELL A already uses 1 and 2. The fill in schedule row
  // 2 names it by that 3.
  SetRow(pd.Material[1], {3, 2.68f, .04f, .15f, 3});
  SetPoint(pd, 1, 1, 7.5f, .01f, .002f);
  SetPoint(pd, 1, 2, 4.5f, .5f, .00005f);
  SetPoint(pd, 1, 3, 2.5f, 5, .000001f);
  SetRow(pd.FillSchedule[2], {400, 3, 430, 7, 1, 5.5f, 3, 4});
  SetRow(pd.FillSchedule[3], {500, 0, 530, 9, 2});
}

void FillToCapacity(ProblemData& pd) {
  ResetProblemData(pd);
  pd.ProblemTitle = "FULL CAPACITY";
  pd.FileKind = kInputDataKind;
  pd.ContinuationOption = 2;
  pd.ExecutionOption = 3;
  pd.SecondaryCompression = 1;
  SetRow(pd.IncompFoundation, {.8f, .000001f, 10, -5.25f, 25, 62.4f, .35f});
  pd.NumFoundationLayers = kMaxFoundationLayers;
  pd.NumFoundationMaterials = 10;
  pd.NumFillMaterials = kMaxMaterials - 10;
  for (int i = 1; i <= kMaxFoundationLayers; ++i) {
    // The material cycles through the foundation identifications 1..10: layer 10 names 10 and
    // layer 11 names 1 again.
    SetRow(pd.FoundationLayer[i], {0.5f + i * 0.137f, float(1 + (i - 1) % 10), float(4 + i % 7)});
  }
  for (int c = 1; c <= kMaxMaterials; ++c) {
    SetRow(pd.Material[c], {float(c), 2.6f + c * 0.003f, .041f, .152f, float(kMaxPoints)});
    for (int p = 1; p <= kMaxPoints; ++p) {
      // Void ratio and permeability fall and stress rises from point to point. The lowest void
      // ratio, at c = 30 and p = 60, is 9.5 - 7.8 - 0.3 = 1.4, still positive.
      SetPoint(pd, c, p, 9.5f - p * 0.13f - c * 0.01f, 0.001f * p * p + c * 1e-4f,
               1.7e-3f / (p * 1.31f + c));
    }
  }
  pd.NumScheduleRows = kMaxScheduleRows;
  SetRow(pd.FillSchedule[1], {4.5f, 30, 6, 1, 6.25f, 11, 5}, kFillThickness);
  for (int k = 2; k <= kMaxScheduleRows; ++k) {
    // The times rise from row to row: row 2 has 60 and 75, row 3 has 90 and 105. The fill material
    // 11 + k % 20 stays within the fill identifications 11..30.
    SetRow(pd.FillSchedule[k],
           {float(30 * k), 1.5f + k * 0.01f, float(30 * k + 15), float(1 + k % 12),
            float(1 + k % 3), 5.75f - k * 0.005f, float(11 + k % 20), float(3 + k % 5)});
  }
  pd.DesiccationLimit = 1.45f;
  pd.ShrinkageLimit = .87f;
  pd.DaysPerMonth = 30;
  pd.DrainageEfficiency = .9f;
  for (int m = 1; m <= kMonths; ++m) {
    pd.Climate[kPanEvaporation][m] = 0.03f * m + 0.011f;
    pd.Climate[kRainfall][m] = 0.4f - 0.013f * m;
  }
  pd.EvaporationEfficiency = .85f;
  pd.SaturationAtDesiccationLimit = .95f;
  pd.MaxDryingDepth = 1.75f;
  // Restart data use the same Material and FillSchedule tables, so the rows filled above serve
  // these counts too.
  pd.NumNewFillMaterials = kMaxMaterials;
  pd.NumNewFillLayers = kMaxScheduleRows - 1;
}

}  // namespace data
