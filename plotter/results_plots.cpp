#include "plotter/results_plots.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <new>
#include <optional>
#include <vector>

#include "plotter/compare_render.h"
#include "plotter/compared_runs.h"
#include "plotter/csv_writer.h"
#include "plotter/number_fields.h"
#include "plotter/plot_ranges.h"
#include "plotter/plot_render.h"
#include "plotter/results_reader.h"
#include "plotter/wait_for_return.h"

namespace plotter {
namespace {

struct QuantityLayout {
  const char* xTitle;
  float xPosition;
};
// Indexed by Quantity, which is also the column of the point line.
constexpr QuantityLayout kQuantities[4] = {{"", 0.0F},
                                           {"EXCESS PORE WATER PRESSURE", 0.35F},
                                           {"EFFECTIVE STRESS", 0.40F},
                                           {"VOID RATIO", 0.45F}};

// The curve arrays of a pass. False when the heap cannot supply them.
bool TakeArrays(std::vector<float>& xValues, std::vector<float>& yValues, int count) {
  try {
    xValues.assign(static_cast<std::size_t>(count), 0.0F);
    yValues.assign(static_cast<std::size_t>(count), 0.0F);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::string AtLine(const std::string& fileName, const ResultsReader& reader) {
  return fileName + ", line " + std::to_string(reader.LineNumber());
}

// The stop for a field no number can fill, which ends the reading.
sys::Status FieldTooLong(const std::string& fileName, const ResultsReader& reader) {
  return sys::Status::Failure(sys::Code::kCorruption, "Error: a field longer than " +
                                                          std::to_string(ResultsReader::kMaxField) +
                                                          " characters in " +
                                                          AtLine(fileName, reader));
}

// Points of the history held at a time: it is drawn piece by piece.
constexpr int kHistoryPiece = 4096;

}  // namespace

sys::Status PlotProfiles(PlotterContext& context, int plotKind, const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return sys::Status::Error("Error: cannot open " + fileName);
  return PlotProfiles(context, plotKind, in, fileName);
}

sys::Status PlotProfiles(PlotterContext& context, int plotKind, std::istream& in,
                         const std::string& fileName) {
  PlotState& state = context.state;
  ResultsReader reader(in);
  std::int16_t pointCount = 0;
  float profileTime = 0;
  std::vector<float> xValues;
  std::vector<float> yValues;
  // The other runs' blocks of the same times, indexed once for all passes.
  ProfileCompanions companions;
  if (sys::Status opened = companions.Open(context.compare, plotKind); !opened.ok()) return opened;
  for (int quantity = 1; quantity <= 3; ++quantity) {
    if (plotKind == 1) {
      // The levels have no status of their own: a file that cannot give them
      // is not a foundation profile file, and the program stops.
      std::int16_t levelCount = state.levelCount;
      if (reader.Read(levelCount) != ReadStatus::kSuccess) {
        if (reader.FieldTooLong()) return FieldTooLong(fileName, reader);
        if (reader.LineNumber() == 0)
          return sys::Status::Failure(sys::Code::kCorruption, "Error: " + fileName + " is empty");
        return sys::Status::Failure(
            sys::Code::kCorruption,
            "Error: cannot read the level count in " + AtLine(fileName, reader));
      }
      if (levelCount > kLevelCapacity) {
        return sys::Status::Failure(sys::Code::kCorruption,
                                    "Error: more than 25 levels in " + AtLine(fileName, reader));
      }
      state.levelCount = levelCount;
      for (int i = 1; i <= levelCount; ++i) {
        if (reader.Read(std::span<double>(&state.levels[static_cast<std::size_t>(i)], 1)) !=
            ReadStatus::kSuccess) {
          if (reader.FieldTooLong()) return FieldTooLong(fileName, reader);
          return sys::Status::Failure(sys::Code::kCorruption,
                                      "Error: cannot read a level in " + AtLine(fileName, reader));
        }
      }
    }
    ReadStatus status = reader.Read(pointCount);
    if (reader.FieldTooLong()) return FieldTooLong(fileName, reader);
    // No points (or a negative count) at the start of a pass: the file has
    // nothing to plot.
    if (pointCount <= 0) return sys::Status::Ok();
    if (!TakeArrays(xValues, yValues, pointCount)) return sys::Status::Error(kNoMemory);
    if (plotKind == 2) state.levelCount = 0;
    int curveColour = 1;
    float shownXMax = 0;
    float shownXMin = 0;  // below 0 only for curves with negative values
    bool newFrame = true;
    const QuantityLayout& layout = kQuantities[quantity];
    // Only the height and the pass's own column are converted.
    const std::uint32_t columns = 1u | 1u << quantity;

    while (status != ReadStatus::kEndOfFile) {
      // A file that ends inside a block ends the pass; the incomplete block
      // is not drawn.
      if (reader.Read(std::span<float>(&profileTime, 1)) == ReadStatus::kEndOfFile) break;
      const std::string timeLabel = TimeLabel(profileTime);
      bool complete = true;
      for (std::size_t j = 0; j < static_cast<std::size_t>(pointCount); ++j) {
        float line[4] = {yValues[j], 0, 0, 0};
        line[quantity] = xValues[j];
        if (reader.Read(line, columns) == ReadStatus::kEndOfFile) {
          complete = false;
          break;
        }
        yValues[j] = line[0];
        xValues[j] = line[quantity];
        if (xValues[j] > shownXMax || xValues[j] < shownXMin) newFrame = true;
      }
      if (!complete) break;
      if (!companions.Empty()) {
        if (!companions.Load(profileTime, quantity)) return sys::Status::Error(kNoMemory);
        if (companions.Leaves(shownXMax, shownXMin, state.plotRange)) newFrame = true;
      }
      if (newFrame) {
        CurveExtent extent;
        Extend(extent, yValues, xValues);
        companions.Extend(extent);
        ComputeRanges(state, plotKind, extent);
        shownXMax = static_cast<float>(state.plotRange.XMax);
        shownXMin = static_cast<float>(state.plotRange.XMin);
      }
      // The other runs' curves of this time share the main curve's colour.
      const int colour = newFrame ? 1 : curveColour;
      DrawCurve(context, curveColour, newFrame, yValues, xValues);
      state.curveTimes.push_back({profileTime, colour});
      companions.Draw(context, colour);
      RecordProfileCurve(context, plotKind, quantity, newFrame, profileTime, yValues, xValues);
      companions.Record(context, plotKind, quantity, profileTime);
      if (!DrawFrameTexts(context, timeLabel, FitField("HEIGHT", 26), FitField("OF SOLIDS", 26),
                          FitField(layout.xTitle, 26), layout.xPosition, plotKind)) {
        return sys::Status::Failure(sys::Code::kNotSupported, kCannotSetFont);
      }
      if (newFrame) {
        DrawXGrid(context);
        DrawYGrid(context);
        newFrame = false;
      }
      if (context.compare) DrawLegend(context, ProfileLegend(*context.compare));
      if (!WaitForReturn(context)) return StopAtWait(context);

      const std::int16_t previousCount = pointCount;
      status = reader.Read(pointCount);
      if (status == ReadStatus::kEndOfFile) break;
      // A block without points cannot be drawn; it ends the pass as the end
      // of the file would.
      if (pointCount <= 0) break;
      if (pointCount != previousCount) {
        if (!TakeArrays(xValues, yValues, pointCount)) return sys::Status::Error(kNoMemory);
        newFrame = true;
      }
    }
    if (reader.FieldTooLong()) return FieldTooLong(fileName, reader);
    reader.Rewind();
    xValues.clear();
    yValues.clear();
  }
  return sys::Status::Ok();
}

sys::Status PlotSurfaceHistory(PlotterContext& context, const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return sys::Status::Error("Error: cannot open " + fileName);
  return PlotSurfaceHistory(context, in, fileName);
}

sys::Status PlotSurfaceHistory(PlotterContext& context, std::istream& in,
                               const std::string& fileName) {
  constexpr int kPlotKind = 3;
  ResultsReader reader(in);
  // The count pass also gathers the extremes, so that the frame can be
  // scaled before the curve streams past: a history of any length is drawn
  // from a piece of fixed size.
  std::int64_t count = 0;
  float pair[2] = {0, 0};
  CurveExtent extent;
  ReadStatus status;
  bool allRead = true;
  while ((status = reader.Read(pair)) != ReadStatus::kEndOfFile) {
    ++count;
    if (status == ReadStatus::kSuccess) Extend(extent, {&pair[1], 1}, {&pair[0], 1});
    allRead = allRead && status == ReadStatus::kSuccess;
  }
  if (reader.FieldTooLong()) return FieldTooLong(fileName, reader);
  if (count == 0) return sys::Status::Ok();
  // The other runs' histories and the survey, measured before the frame is
  // scaled so that it holds them all.
  HistoryCompanions companions;
  if (allRead) {
    if (sys::Status opened = companions.Open(context.compare); !opened.ok()) return opened;
  }
  companions.Extend(extent);
  ComparedRuns* compare = context.compare;
  std::optional<SurveyComparer> comparer;
  if (compare && compare->hasSurvey) comparer.emplace(compare->survey);
  reader.Rewind();
  std::vector<float> xValues;
  std::vector<float> yValues;
  const int piece = static_cast<int>(std::min<std::int64_t>(count, kHistoryPiece));
  if (!TakeArrays(xValues, yValues, piece)) return sys::Status::Error(kNoMemory);
  ComputeRanges(context.state, kPlotKind, extent);
  int curveColour = 1;
  bool newFrame = true;
  // Each piece starts with the last point of the one before, so that the
  // pieces join into one curve with one marker at every point but the first.
  std::size_t held = 0;
  for (std::int64_t j = 0; j < count; ++j) {
    // These reads have no status of their own: a line that is no pair of
    // numbers stops the program.
    if (reader.Read(pair) != ReadStatus::kSuccess) {
      return sys::Status::Failure(sys::Code::kCorruption,
                                  "Error: cannot read " + AtLine(fileName, reader));
    }
    xValues[held] = pair[0];
    yValues[held] = pair[1];
    ++held;
    if (comparer) comparer->Add(pair[0], pair[1]);
    // The data pass makes the reads of the count pass again: when one of
    // those failed, this one stops at it, and nothing is drawn or written
    // before.
    if (allRead && (held == xValues.size() || j + 1 == count)) {
      const int colour = curveColour;
      const auto ys = std::span(yValues).first(held), xs = std::span(xValues).first(held);
      DrawCurve(context, curveColour, newFrame, ys, xs);
      // The point carried over from the piece before is in the CSV already.
      const std::size_t fresh = newFrame ? 0 : 1;
      RecordHistoryCurve(context, xs.subspan(fresh), ys.subspan(fresh),
                         j + 2 - static_cast<std::int64_t>(held - fresh));
      if (j + 1 < count) curveColour = colour;  // the curve goes on
      newFrame = false;
      xValues[0] = xValues[held - 1];
      yValues[0] = yValues[held - 1];
      held = 1;
    }
    if (held == xValues.size()) held = 0;  // only while searching the bad line
  }
  if (sys::Status drawn = companions.Draw(context); !drawn.ok()) return drawn;
  if (!DrawFrameTexts(context, "", FitField("ELEVATION", 26), "", FitField("TIME", 26), 0.45F,
                      kPlotKind)) {
    return sys::Status::Failure(sys::Code::kNotSupported, kCannotSetFont);
  }
  DrawXGrid(context);
  DrawYGrid(context);
  companions.DrawSurvey(context);
  if (compare) {
    if (comparer) {
      compare->compared = true;
      compare->comparison = comparer->Finish();
      if (context.csv) context.csv->Survey(compare->comparison);
    }
    DrawLegend(context, HistoryLegend(*compare, compare->compared));
  }
  if (!WaitForReturn(context)) return StopAtWait(context);
  return sys::Status::Ok();
}

}  // namespace plotter
