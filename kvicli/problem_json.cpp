/*
 * Converts a ProblemData to JSON text and back, for input data and for restart data. Both
 * directions walk the same tables of key and column pairs, so a column added to one of them is
 * written and also required on reading. The JSON arrays count from 0 while the problem's tables
 * count from 1, and the loops shift between the two. Reading goes in stages: a size limit, a
 * nesting check, the parse into a tree, a reset of the problem, then the field by field readers.
 * These share one Reader, which holds the first error and its path.
 */
#include "kvicli/problem_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <vector>

#include "data/file_io.h"
#include "data/file_layout.h"
#include "data/number_field.h"
#include "data/number_text.h"
#include "kvicli/title_text.h"

namespace kvi {
namespace {

using Json = nlohmann::ordered_json;
using data::ProblemData;

constexpr const char* kInputKind = "input data";
constexpr const char* kRestartKind = "restart data";

// Walks the text without building it, failing at the first value nested deeper than
// kMaxJsonNesting, whose path it keeps: the tree is built (and later torn down and read)
// recursively, so depth must be bounded before it exists.
class NestingCheck : public nlohmann::json_sax<Json> {
 public:
  const std::string& tooDeep() const { return tooDeep_; }

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(size_t) override { return Open(false); }
  // A key arrives before its value, so storing it here lets PathHere name the member whose value
  // is about to open. The parser reports keys only inside an object, so levels_ is not empty.
  bool key(string_t& name) override {
    levels_.back().key = name;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  // Syntax errors are left to the parse that follows, which words them.
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Returning false stops the walk with tooDeep_ still empty, which is how the caller tells a
    // syntax error from excessive depth.
    return false;
  }

 private:
  struct Level {
    bool array = false;
    // Advanced once an element is complete, so while an element is still open this is that
    // element's own index.
    size_t next = 0;  // the index of the array's next element
    std::string key;  // the object's current key
  };

  // The path of the value about to be read at the innermost level.
  std::string PathHere() const {
    std::string path;
    // Outer levels come first. An object at key "materials" holding an array at index 2 holding an
    // object at key "curve" gives "materials[2].curve".
    for (const Level& level : levels_) {
      if (level.array) {
        path += "[" + std::to_string(level.next) + "]";
      } else {
        // The dot is left out at the start, so a top-level key stands bare, as in the paths
        // Reader::Join builds.
        path += (path.empty() ? "" : ".") + level.key;
      }
    }
    return path.empty() ? "(top)" : path;
  }
  bool Value() {
    // Only arrays count their values; in an object the next key event replaces the key instead.
    if (!levels_.empty() && levels_.back().array) ++levels_.back().next;
    return true;
  }
  bool Open(bool array) {
    // The check comes before the push, so exactly kMaxJsonNesting open containers are accepted and
    // one more is refused. A valid document needs five: the top object, the materials array, a
    // material, its curve array and a point.
    if (levels_.size() >= kMaxJsonNesting) {
      tooDeep_ =
          PathHere() + ": nested more than " + std::to_string(kMaxJsonNesting) + " levels deep";
      return false;
    }
    levels_.push_back({array, 0, {}});
    return true;
  }
  // A finished container is itself one value of the level around it, so after the pop it is
  // counted like a scalar. Popping first matters: otherwise the closed container's own index would
  // advance and its parent's would stand still.
  bool Close() {
    levels_.pop_back();
    return Value();
  }

  std::vector<Level> levels_;
  std::string tooDeep_;
};

// A key of a JSON object and the table column (or entry) it holds.
struct Field {
  const char* key;
  int column;
};

constexpr Field kIncompFoundation[] = {
    {"void_ratio", data::kFoundationVoidRatio},
    {"permeability", data::kFoundationPermeability},
    {"drainage_path_length", data::kDrainagePathLength},
    {"top_elevation", data::kFoundationTopElevation},
    {"water_table_elevation", data::kWaterTableElevation},
    {"unit_weight_of_water", data::kUnitWeightOfWater},
    {"secondary_compression_pressure", data::kSecondaryCompressionPressure}};
constexpr Field kLayer[] = {{"thickness", data::kLayerThickness},
                            {"material", data::kLayerMaterial},
                            {"sub_layers", data::kLayerSubLayers}};
constexpr Field kMaterial[] = {{"identification", data::kMaterialId},
                               {"specific_gravity", data::kSpecificGravity},
                               {"ca_cc", data::kSecondaryRatio},
                               {"cr_cc", data::kRecompressionRatio}};
constexpr Field kPoint[] = {{"void_ratio", data::kVoidRatio},
                            {"effective_stress", data::kEffectiveStress},
                            {"permeability", data::kPermeability}};
// The columns of a schedule row in the order of the JSON: a print time has the first five, and
// the last three when it brings new fill; the first dredged fill layer has all but the day count.
constexpr Field kSchedule[] = {{"time", data::kPrintTime},
                               {"thickness", data::kFillThickness},
                               {"desiccation_start", data::kDesiccationPeriods},
                               {"desiccation_month", data::kDesiccationMonth},
                               {"print_option", data::kPrintOption},
                               {"void_ratio", data::kFillVoidRatio},
                               {"material", data::kFillMaterial},
                               {"sub_layers", data::kFillSubLayers}};
// These three views cut kSchedule by position: entries 1 to 7, 0 to 4 and 5 to 7. Inserting or
// reordering an entry there changes what they cover, so the offsets must be changed with it.
constexpr std::span<const Field> kFirstFill = std::span(kSchedule).subspan(1);
constexpr std::span<const Field> kPrintTime = std::span(kSchedule).first(5);
constexpr std::span<const Field> kNewFill = std::span(kSchedule).subspan(5);
constexpr Field kClimate[] = {{"evaporation", data::kPanEvaporation},
                              {"rainfall", data::kRainfall}};

// The desiccation scalars, in the order of the file.
struct DesiccationField {
  const char* key;
  // Exactly one of the two member pointers is set in each entry; reader and writer test `single`
  // and otherwise follow `integer`.
  float ProblemData::*single;
  int16_t ProblemData::*integer;
};
const DesiccationField kDesiccation[] = {
    {"desiccation_limit", &ProblemData::DesiccationLimit, nullptr},
    {"shrinkage_limit", &ProblemData::ShrinkageLimit, nullptr},
    {"days_per_month", nullptr, &ProblemData::DaysPerMonth},
    {"drainage_efficiency", &ProblemData::DrainageEfficiency, nullptr},
    {"evaporation_efficiency", &ProblemData::EvaporationEfficiency, nullptr},
    {"saturation_at_desiccation_limit", &ProblemData::SaturationAtDesiccationLimit, nullptr},
    {"max_drying_depth", &ProblemData::MaxDryingDepth, nullptr},
};

// ---- Writing ----

// A SINGLE as the shortest decimal that gives the same float back: a whole value as a JSON
// integer, any other as a double holding that decimal.
Json SingleJson(float value) {
  if (!std::isfinite(value)) return nullptr;  // no file holds one; reading it back fails
  // The bound keeps the cast well inside the range of int64_t, where converting a larger float
  // would be undefined. 250.0f is written as 250, while 1e20f takes the decimal route below.
  if (value == std::floor(value) && std::fabs(value) < 1e15f) {
    return static_cast<int64_t>(value);
  }
  // Widening the float directly would expose its binary error: 0.1f would print as
  // 0.10000000149011612. Going through the shortest text gives the double 0.1, which prints as
  // 0.1.
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  double decimal = 0;
  std::from_chars(text, end, decimal);
  return decimal;
}

// Builds one object from a table row, with `at` mapping a column number to its float. The keys
// come out in the order of `fields`, because ordered_json keeps insertion order.
template <typename At>
Json Row(std::span<const Field> fields, At at) {
  Json row = Json::object();
  for (const Field& f : fields) row[f.key] = SingleJson(at(f.column));
  return row;
}

// The stored count is a float and may hold a value the table has no room for; the clamp keeps the
// loops over the curve inside 0..kMaxPoints. ReadMaterials applies the same conversion, without
// the clamp, when it checks a point count.
int PointsInUse(const ProblemData& pd, int c) {
  return std::clamp(
      data::CurvePointCount(data::WrittenValue(pd.Material[c][data::kCurvePointCount])), 0,
      data::kMaxPoints);
}

Json MaterialsJson(const ProblemData& pd, int count) {
  Json materials = Json::array();
  // Material rows start at 1, and the cap keeps a count larger than the table from reading past
  // its end.
  for (int c = 1; c <= std::min(count, data::kMaxMaterials); ++c) {
    Json m = Row(kMaterial, [&](int col) { return pd.Material[c][col]; });
    const int points = PointsInUse(pd, c);
    // The length of the curve array normally carries the count. The key is added only when the
    // stored float differs from that length, so that the exact stored value survives: if 12.4
    // yields 12 points, the curve has 12 entries and point_count says 12.4.
    if (pd.Material[c][data::kCurvePointCount] != static_cast<float>(points)) {
      m["point_count"] = SingleJson(pd.Material[c][data::kCurvePointCount]);
    }
    Json curve = Json::array();
    for (int p = 1; p <= points; ++p) {
      curve.push_back(Row(kPoint, [&](int col) { return pd.MaterialCurve[c][col][p]; }));
    }
    m["curve"] = std::move(curve);
    materials.push_back(std::move(m));
  }
  return materials;
}

// `lastRow` is a row number and not a count: row 1 is kept for the first dredged fill layer, so
// print times fill rows 2 to lastRow. With lastRow 4 the array has three entries, and with lastRow
// 1 it is empty.
Json PrintTimesJson(const ProblemData& pd, int lastRow) {
  Json times = Json::array();
  for (int k = 2; k <= std::min(lastRow, data::kMaxScheduleRows); ++k) {
    const auto& row = pd.FillSchedule[k];
    Json t = Row(kPrintTime, [&](int col) { return row[col]; });
    // ReadPrintTimes makes the same test on the thickness and refuses the fill keys when it is not
    // above 0, so the two conditions must stay alike or written JSON could not be read back.
    if (row[data::kFillThickness] > 0) {
      for (const Field& f : kNewFill) t[f.key] = SingleJson(row[f.column]);
    }
    times.push_back(std::move(t));
  }
  return times;
}

// The input data writer replaces every material's Ca/Cc and Cr/Cc with 0.04 and 0.15 when
// secondary compression is off, and the reader derives "off" from G = 0. A file with G = 0 whose
// materials carry other values keeps them through JSON only when the JSON says "on".
int16_t SecondaryCompressionKeepingMaterials(const ProblemData& pd) {
  // A nonzero option is passed on as it is, whatever its value; the materials matter only when it
  // is 0.
  if (pd.SecondaryCompression != 0) return pd.SecondaryCompression;
  for (int c = 1; c <= std::min(data::MaterialRowCount(pd), data::kMaxMaterials); ++c) {
    // The comparison is exact and needs the float literals: 0.04 as a double equals no float, so
    // without the suffix each material would look changed and the option would turn to 1.
    if (pd.Material[c][data::kSecondaryRatio] != 0.04f ||
        pd.Material[c][data::kRecompressionRatio] != 0.15f)
      return 1;
  }
  return 0;
}

// ---- Reading ----

// Reads JSON values into the problem, keeping the first error with its path.
class Reader {
 public:
  // Ok, or kInvalidArgument with the first error.
  const sys::Status& status() const { return status_; }

  // Returns false in each case, so callers can write `return Fail(...)` or `test || Fail(...)`.
  // Once an error is stored later ones are dropped, which lets a caller simply return false after
  // a helper has already reported.
  bool Fail(const std::string& path, const std::string& what) {
    if (status_.ok())
      status_ = sys::Status::Failure(sys::Code::kInvalidArgument, path + ": " + what);
    return false;
  }

  // `value` is an object whose keys are all among `allowed`.
  bool Object(const Json& value, const std::string& path, const std::set<std::string>& allowed) {
    if (!value.is_object()) return Fail(path, "not an object");
    // Checks for unknown keys only, so a misspelled optional key is reported and not silently
    // ignored. Missing keys are found later, when Member asks for them.
    for (const auto& [key, ignored] : value.items()) {
      if (!allowed.count(key)) return Fail(Join(path, key), "unknown key");
    }
    return true;
  }

  // The member `key` of object `value`; nullptr (with the error) when missing.
  const Json* Member(const Json& value, const std::string& path, const std::string& key) {
    const auto it = value.find(key);
    if (it == value.end()) {
      Fail(Join(path, key), "missing");
      return nullptr;
    }
    // Points into the parsed tree, so it is valid only while that tree lives unchanged;
    // ProblemFromJson keeps the tree for the whole reading.
    return &*it;
  }

  // Stores a JSON number as a float, with separate routes for integers and decimals. `target` is
  // the problem's own table cell, so a value is in place as soon as this succeeds.
  bool Single(const Json& value, const std::string& path, float& target) {
    if (value.is_number_integer()) {
      // Exact when the integer came from a float; a larger one rounds as a float would.
      const double whole = value.is_number_unsigned() ? static_cast<double>(value.get<uint64_t>())
                                                      : static_cast<double>(value.get<int64_t>());
      return data::StoreSingle(whole, target) || Fail(path, "beyond the range of the numbers kept");
    }
    if (!value.is_number()) return Fail(path, "not a number");
    // The shortest decimal of the double is the text the JSON carried (for text with up to 15
    // digits); read as a float directly, it gives the float that text names, with no double
    // rounding on the way.
    const double decimal = value.get<double>();
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, decimal).ptr;
    float single = 0;
    const auto parsed = std::from_chars(text, end, single);
    // from_chars reports a value out of range both when it is too large for a float and when it is
    // too close to zero; the two are told apart below.
    if (parsed.ec == std::errc()) {
      target = single;
      return true;
    }
    // A magnitude below 1 can only have failed by being too small, so StoreSingle decides about a
    // value like 1e-50, while 1e300 falls through to the error.
    if (std::fabs(decimal) < 1 && data::StoreSingle(decimal, target)) return true;  // tiny
    return Fail(path, "beyond the range of the numbers kept");
  }

  bool Integer(const Json& value, const std::string& path, int16_t& target) {
    if (!value.is_number()) return Fail(path, "not a number");
    const double v = value.get<double>();
    // The test is on the value and not on its spelling, so 3.0 is accepted as 3 and 3.5 is
    // refused.
    if (v != std::floor(v)) return Fail(path, "not a whole number");
    // Must come before the cast, since converting a double outside the range of int16_t is
    // undefined.
    if (v < -32768 || v > 32767) return Fail(path, "not within -32768..32767");
    target = static_cast<int16_t>(v);
    return true;
  }

  // An array of at most `capacity` entries, `what` naming them in the error.
  const Json* Array(const Json& parent, const std::string& path, const std::string& key,
                    int capacity, const char* what) {
    const Json* array = Member(parent, path, key);
    if (array == nullptr) return nullptr;
    if (!array->is_array()) {
      Fail(Join(path, key), "not an array");
      return nullptr;
    }
    // Callers size their loops by the returned array and write straight into fixed tables, so this
    // check is what keeps those writes in bounds. An empty array is accepted.
    if (array->size() > static_cast<size_t>(capacity)) {
      Fail(Join(path, key), std::to_string(array->size()) + " " + what + ", more than the " +
                                std::to_string(capacity) + " the table holds");
      return nullptr;
    }
    return array;
  }

  // The keys of `fields` of object `value` into at(column).
  template <typename At>
  bool Row(const Json& value, const std::string& path, std::span<const Field> fields, At at) {
    // Each field is required. The `||` evaluates at(column) only once the member is found, and a
    // failure leaves the fields before it already stored.
    for (const Field& f : fields) {
      const Json* member = Member(value, path, f.key);
      if (member == nullptr || !Single(*member, Join(path, f.key), at(f.column))) return false;
    }
    return true;
  }

  // Top-level members are read with an empty path, which gives "title" and not ".title".
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }
  static std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

 private:
  sys::Status status_;
};

// The keys an object may have: those of `fields` plus `more`, the ones its reader handles
// separately.
std::set<std::string> Keys(std::span<const Field> fields, std::initializer_list<const char*> more) {
  std::set<std::string> keys(more.begin(), more.end());
  for (const Field& f : fields) keys.insert(f.key);
  return keys;
}

// Fills material rows from 1 up, so materials[0] goes to row 1. `count` is set before the entries
// are read and describes filled rows only when the result is true.
bool ReadMaterials(Reader& in, const Json& top, ProblemData& pd, int& count) {
  const Json* materials = in.Array(top, "", "materials", data::kMaxMaterials, "materials");
  if (materials == nullptr) return false;
  const std::set<std::string> keys = Keys(kMaterial, {"point_count", "curve"});
  const std::set<std::string> pointKeys = Keys(kPoint, {});
  count = static_cast<int>(materials->size());
  for (int c = 1; c <= count; ++c) {
    const Json& m = (*materials)[c - 1];
    const std::string path = Reader::Index("materials", c - 1);
    if (!in.Object(m, path, keys) ||
        !in.Row(m, path, kMaterial, [&](int col) -> float& { return pd.Material[c][col]; })) {
      return false;
    }
    const Json* curve = in.Array(m, path, "curve", data::kMaxPoints, "points");
    if (curve == nullptr) return false;
    const int points = static_cast<int>(curve->size());
    // The curve table is indexed by material, then column, then point, so the lambda fixes the
    // material and the point and lets Row choose the column.
    for (int p = 1; p <= points; ++p) {
      const Json& point = (*curve)[p - 1];
      const std::string pointPath = Reader::Index(path + ".curve", p - 1);
      if (!in.Object(point, pointPath, pointKeys) ||
          !in.Row(point, pointPath, kPoint,
                  [&](int col) -> float& { return pd.MaterialCurve[c][col][p]; })) {
        return false;
      }
    }
    // The array length is the default count; a point_count in the JSON then overwrites it through
    // this reference, keeping a fractional value as it was given.
    float& pointCount = pd.Material[c][data::kCurvePointCount];
    pointCount = static_cast<float>(points);
    // Looked up with find and not with Member, because the key is optional and Member would record
    // it as missing.
    if (const auto it = m.find("point_count"); it != m.end()) {
      const std::string countPath = Reader::Join(path, "point_count");
      if (!in.Single(*it, countPath, pointCount)) return false;
      const int visited = data::CurvePointCount(data::WrittenValue(pointCount));
      // The stored count decides how many points are visited, so one that yields 10 for a curve of
      // 12 entries is refused: the count and the points must agree.
      if (visited != points) {
        return in.Fail(countPath, data::SingleText(pointCount) + " does not give the " +
                                      std::to_string(points) + " points of the curve");
      }
    }
  }
  return true;
}

bool ReadPrintTimes(Reader& in, const Json& top, ProblemData& pd, int& count) {
  // One less than the rows of the table, because row 1 belongs to the first fill layer and
  // print_times[0] goes to row 2.
  const Json* times = in.Array(top, "", "print_times", data::kMaxScheduleRows - 1, "print times");
  if (times == nullptr) return false;
  // The three fill keys are allowed for each entry here so that one without new fill gets the
  // specific message below and not "unknown key".
  const std::set<std::string> keys = Keys(kPrintTime, {"void_ratio", "material", "sub_layers"});
  count = static_cast<int>(times->size());
  for (int k = 2; k <= count + 1; ++k) {
    const Json& t = (*times)[k - 2];
    const std::string path = Reader::Index("print_times", k - 2);
    auto& row = pd.FillSchedule[k];
    if (!in.Object(t, path, keys) ||
        !in.Row(t, path, kPrintTime, [&](int col) -> float& { return row[col]; })) {
      return false;
    }
    // The thickness was stored by the Row call above, so this test has to follow it. With new fill
    // the three extra keys are required; without it they must be absent.
    if (row[data::kFillThickness] > 0) {
      if (!in.Row(t, path, kNewFill, [&](int col) -> float& { return row[col]; })) return false;
      continue;
    }
    for (const Field& f : kNewFill) {
      if (t.contains(f.key)) {
        return in.Fail(Reader::Join(path, f.key),
                       "only a print time that adds fill (thickness above 0) has this");
      }
    }
  }
  return true;
}

bool ReadTitle(Reader& in, const Json& top, ProblemData& pd) {
  const Json* title = in.Member(top, "", "title");
  if (title == nullptr) return false;
  if (!title->is_string()) return in.Fail("title", "not a string");
  // The conversion reports its own reason; it is wrapped below so that the error carries the path
  // "title" like the others.
  const sys::Status stored = TitleFromUtf8(title->get<std::string>(), pd.ProblemTitle);
  return stored.ok() || in.Fail("title", stored.message());
}

bool ReadInteger(Reader& in, const Json& top, const char* key, int16_t& target) {
  const Json* value = in.Member(top, "", key);
  return value != nullptr && in.Integer(*value, key, target);
}

// Reads the sections in a fixed order and stops at the first failure, so that order decides which
// of several errors is reported. Sections read before a failure stay in `pd`.
bool ReadInputData(Reader& in, const Json& top, ProblemData& pd) {
  const std::set<std::string> keys = {"kind",
                                      "title",
                                      "continuation_option",
                                      "execution_option",
                                      "secondary_compression",
                                      "incompressible_foundation",
                                      "foundation_layers",
                                      "num_foundation_materials",
                                      "materials",
                                      "first_fill_layer",
                                      "print_times",
                                      "desiccation",
                                      "climate"};
  if (!in.Object(top, "", keys) || !ReadTitle(in, top, pd) ||
      !ReadInteger(in, top, "continuation_option", pd.ContinuationOption) ||
      !ReadInteger(in, top, "execution_option", pd.ExecutionOption) ||
      !ReadInteger(in, top, "secondary_compression", pd.SecondaryCompression)) {
    return false;
  }
  const Json* foundation = in.Member(top, "", "incompressible_foundation");
  if (foundation == nullptr ||
      !in.Object(*foundation, "incompressible_foundation", Keys(kIncompFoundation, {})) ||
      !in.Row(*foundation, "incompressible_foundation", kIncompFoundation,
              [&](int i) -> float& { return pd.IncompFoundation[i]; })) {
    return false;
  }
  const Json* layers = in.Array(top, "", "foundation_layers", data::kMaxFoundationLayers, "layers");
  if (layers == nullptr) return false;
  // Set before the rows are read because the loop runs on it; Array has already bounded the length
  // by the table.
  pd.NumFoundationLayers = static_cast<int16_t>(layers->size());
  for (int i = 1; i <= pd.NumFoundationLayers; ++i) {
    const std::string path = Reader::Index("foundation_layers", i - 1);
    const Json& layer = (*layers)[i - 1];
    if (!in.Object(layer, path, Keys(kLayer, {})) ||
        !in.Row(layer, path, kLayer,
                [&](int col) -> float& { return pd.FoundationLayer[i][col]; })) {
      return false;
    }
  }
  int materials = 0;
  int16_t foundationMaterials = 0;
  if (!ReadMaterials(in, top, pd, materials) ||
      !ReadInteger(in, top, "num_foundation_materials", foundationMaterials)) {
    return false;
  }
  // This needs the length of the materials array, so it follows ReadMaterials. The bounds keep the
  // fill count below from going negative.
  if (foundationMaterials < 0 || foundationMaterials > materials) {
    return in.Fail("num_foundation_materials",
                   "not within 0.." + std::to_string(materials) + " (the materials given)");
  }
  pd.NumFoundationMaterials = foundationMaterials;
  // The JSON has one list with the foundation materials first and the fill materials after them: 5
  // materials with num_foundation_materials 2 leave 3 for the fill.
  pd.NumFillMaterials = static_cast<int16_t>(materials - foundationMaterials);

  const Json* first = in.Member(top, "", "first_fill_layer");
  if (first == nullptr || !in.Object(*first, "first_fill_layer", Keys(kFirstFill, {})) ||
      !in.Row(*first, "first_fill_layer", kFirstFill,
              [&](int col) -> float& { return pd.FillSchedule[1][col]; })) {
    return false;
  }
  int times = 0;
  if (!ReadPrintTimes(in, top, pd, times)) return false;
  // The row count includes row 1, the first fill layer, so 4 print times give 5 rows.
  // ProblemToJson passes this number on as the last row to write.
  pd.NumScheduleRows = static_cast<int16_t>(times + 1);

  const Json* desiccation = in.Member(top, "", "desiccation");
  if (desiccation == nullptr) return false;
  std::set<std::string> desiccationKeys;
  for (const DesiccationField& f : kDesiccation) desiccationKeys.insert(f.key);
  if (!in.Object(*desiccation, "desiccation", desiccationKeys)) return false;
  for (const DesiccationField& f : kDesiccation) {
    const Json* value = in.Member(*desiccation, "desiccation", f.key);
    const std::string path = Reader::Join("desiccation", f.key);
    // Selects the reader by the member pointer that is set, so days_per_month must be a whole
    // number while the others may have decimals.
    if (value == nullptr || !(f.single ? in.Single(*value, path, pd.*f.single)
                                       : in.Integer(*value, path, pd.*f.integer))) {
      return false;
    }
  }
  const Json* climate = in.Array(top, "", "climate", data::kMonths, "months");
  if (climate == nullptr) return false;
  // Array has already refused more months than the table holds, so this catches a shorter list,
  // which would otherwise be indexed past its end.
  if (climate->size() != static_cast<size_t>(data::kMonths)) {
    return in.Fail("climate", std::to_string(climate->size()) + " months, a year has 12");
  }
  for (int m = 1; m <= data::kMonths; ++m) {
    const std::string path = Reader::Index("climate", m - 1);
    const Json& month = (*climate)[m - 1];
    if (!in.Object(month, path, Keys(kClimate, {})) ||
        !in.Row(month, path, kClimate, [&](int row) -> float& { return pd.Climate[row][m]; })) {
      return false;
    }
  }
  // Set last, so the problem is marked as input data only after each section has been read.
  pd.FileKind = data::kInputDataKind;
  return true;
}

// The short form for a restart: new fill materials and print times, without foundation, first fill
// layer, desiccation or climate. Those keys are unknown here and make the reading fail.
bool ReadRestartData(Reader& in, const Json& top, ProblemData& pd) {
  const std::set<std::string> keys = {"kind", "title", "continuation_option", "materials",
                                      "print_times"};
  int materials = 0, layers = 0;
  if (!in.Object(top, "", keys) || !ReadTitle(in, top, pd) ||
      !ReadInteger(in, top, "continuation_option", pd.ContinuationOption) ||
      !ReadMaterials(in, top, pd, materials) || !ReadPrintTimes(in, top, pd, layers)) {
    return false;
  }
  pd.NumNewFillMaterials = static_cast<int16_t>(materials);
  // Counts the print times alone, unlike NumScheduleRows, which includes row 1; ProblemToJson adds
  // the 1 back when it writes the rows.
  pd.NumNewFillLayers = static_cast<int16_t>(layers);
  pd.FileKind = data::kRestartDataKind;
  return true;
}

}  // namespace

// `kind` alone selects the layout; the FileKind in `pd` is not consulted. The caller must
// therefore pass the kind whose counts are filled in, because each layout takes its row counts
// from different members.
std::string ProblemToJson(const ProblemData& pd, DataKind kind) {
  Json top = Json::object();
  const bool restart = kind == DataKind::kRestartData;
  top["kind"] = restart ? kRestartKind : kInputKind;
  top["title"] = TitleToUtf8(pd.ProblemTitle);
  top["continuation_option"] = pd.ContinuationOption;
  if (restart) {
    top["materials"] = MaterialsJson(pd, pd.NumNewFillMaterials);
    top["print_times"] = PrintTimesJson(pd, pd.NumNewFillLayers + 1);
    return top.dump(2) + "\n";
  }
  top["execution_option"] = pd.ExecutionOption;
  top["secondary_compression"] = SecondaryCompressionKeepingMaterials(pd);
  top["incompressible_foundation"] =
      Row(kIncompFoundation, [&](int i) { return pd.IncompFoundation[i]; });
  Json layers = Json::array();
  for (int i = 1; i <= std::min<int>(pd.NumFoundationLayers, data::kMaxFoundationLayers); ++i) {
    layers.push_back(Row(kLayer, [&](int col) { return pd.FoundationLayer[i][col]; }));
  }
  top["foundation_layers"] = std::move(layers);
  top["num_foundation_materials"] = pd.NumFoundationMaterials;
  top["materials"] = MaterialsJson(pd, data::MaterialRowCount(pd));
  top["first_fill_layer"] = Row(kFirstFill, [&](int col) { return pd.FillSchedule[1][col]; });
  top["print_times"] = PrintTimesJson(pd, pd.NumScheduleRows);
  Json desiccation = Json::object();
  for (const DesiccationField& f : kDesiccation) {
    // The explicit Json gives both branches of the conditional the same type.
    desiccation[f.key] = f.single ? SingleJson(pd.*f.single) : Json(pd.*f.integer);
  }
  top["desiccation"] = std::move(desiccation);
  Json climate = Json::array();
  for (int m = 1; m <= data::kMonths; ++m) {
    climate.push_back(Row(kClimate, [&](int row) { return pd.Climate[row][m]; }));
  }
  top["climate"] = std::move(climate);
  return top.dump(2) + "\n";
}

// Errors come in two codes: kCorruption for text that is too large, too deep or not JSON, and
// kInvalidArgument for JSON that does not describe a problem. The caller's `problem` is untouched
// in the first case, but reset and perhaps partly filled in the second.
sys::Result<DataKind> ProblemFromJson(std::string_view text, ProblemData& problem) {
  auto malformed = [](const std::string& what) {
    return sys::Result<DataKind>::Failed(
        sys::Status::Failure(sys::Code::kCorruption, "malformed JSON: " + what));
  };
  // The limit of every input, also for text that did not come through a file.
  if (text.size() > data::kMaxDataFileBytes) return malformed("larger than 16 MB");
  NestingCheck nesting;
  // The result is ignored because false can mean depth or syntax. A non-empty tooDeep() settles
  // the first, and the parse below reports the second.
  Json::sax_parse(text.begin(), text.end(), &nesting);
  if (!nesting.tooDeep().empty()) return malformed(nesting.tooDeep());
  Json top;
  try {
    top = Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    std::string what = e.what();
    if (const size_t bracket = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
      what.erase(0, bracket + 2);
    }
    return malformed(what);
  }
  // Done after the parse has succeeded and before any field is read, so values from an earlier
  // problem do not remain in rows the JSON leaves out.
  data::ResetProblemData(problem);
  sys::Result<DataKind> result;
  Reader in;
  if (!top.is_object()) {
    in.Fail("(top)", "not an object");
  } else if (const Json* kind = in.Member(top, "", "kind"); kind != nullptr) {
    // A kind that is not a string compares unequal to both names and ends in the error below.
    if (*kind == kInputKind) {
      result.value = DataKind::kInputData;
      ReadInputData(in, top, problem);
    } else if (*kind == kRestartKind) {
      result.value = DataKind::kRestartData;
      ReadRestartData(in, top, problem);
    } else {
      in.Fail("kind", std::string("not \"") + kInputKind + "\" or \"" + kRestartKind + "\"");
    }
  }
  // The readers' return values are not needed, since each failure is recorded in `in`. The value
  // may be set even when the status is an error, so the status has to be checked first.
  result.status = in.status();
  return result;
}

}  // namespace kvi
