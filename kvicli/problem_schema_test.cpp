// The problem's JSON Schema against what kvi json writes: complete problems are valid, and a value
// outside the completeness check's range is refused at its path.

#include "kvicli/problem_schema.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "data/data_file.h"
#include "data/sample_problems.h"
#include "kvicli/problem_json.h"

namespace kvi {
namespace {

using Json = nlohmann::json;

// The keywords the schema uses, checked as JSON Schema defines them. Returns the path of the
// first value that fails, or "" when `value` is valid.
std::string Invalid(const Json& schema, const Json& value, const std::string& path) {
  // The check calls itself for branches, properties and items, lengthening the path on the way
  // down. It starts from an empty path, so a result begins with a dot, as in
  // ".climate[11].rainfall".
  if (schema.contains("oneOf")) {
    // Exactly one branch: the kind of data file tells which, and its failure is the one told.
    int valid = 0;
    // Stays the answer when the value's "kind" matches no branch.
    std::string why = path + " (no branch)";
    for (const Json& branch : schema["oneOf"]) {
      const std::string failed = Invalid(branch, value, path);
      if (failed.empty()) ++valid;
      // value() throws on anything but an object, so the type is tested first. A missing "kind"
      // gives null, which equals no kind's name.
      if (value.is_object() &&
          value.value("kind", Json()) == branch["properties"]["kind"]["const"]) {
        why = failed;
      }
    }
    return valid == 1 ? "" : why;
  }
  if (schema.contains("const") && value != schema["const"]) return path + " (const)";
  if (schema.contains("enum")) {
    bool found = false;
    for (const Json& e : schema["enum"]) found = found || e == value;
    if (!found) return path + " (enum)";
  }
  // A schema without "type" gives "" and passes through the branches below, so for it just const
  // and enum count.
  const std::string type = schema.value("type", "");
  if (type == "object") {
    if (!value.is_object()) return path + " (type)";
    // Object schemas must have both "required" and "properties": operator[] on a const JSON object
    // needs the key to be there.
    for (const Json& key : schema["required"]) {
      if (!value.contains(key.get<std::string>())) return path + "." + key.get<std::string>();
    }
    for (const auto& [key, v] : value.items()) {
      // A key the schema does not list is refused here, without looking at "additionalProperties".
      if (!schema["properties"].contains(key)) return path + "." + key + " (unknown)";
      if (std::string f = Invalid(schema["properties"][key], v, path + "." + key); !f.empty()) {
        return f;
      }
    }
  } else if (type == "array") {
    if (!value.is_array()) return path + " (type)";
    // Bounds the schema leaves out become 0 and 1000000 items. Eleven months in "climate" fail
    // here, before a single month is looked at.
    if (value.size() < schema.value("minItems", 0u) ||
        value.size() > schema.value("maxItems", 1000000u)) {
      return path + " (items)";
    }
    for (size_t i = 0; i < value.size(); ++i) {
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (std::string f = Invalid(schema["items"], value[i], at); !f.empty()) return f;
    }
  } else if (type == "string") {
    if (!value.is_string()) return path + " (type)";
  } else if (type == "number" || type == "integer") {
    if (!value.is_number()) return path + " (type)";
    const double v = value.get<double>();
    // Whole is judged by value, not by notation: 2.0 passes and 2.5 fails.
    if (type == "integer" && v != std::floor(v)) return path + " (integer)";
    // A number out of range returns the bare path, while the other failures of a value add a word
    // in brackets. The tests below rely on that difference.
    if (schema.contains("minimum") && !(v >= schema["minimum"].get<double>())) return path;
    if (schema.contains("exclusiveMinimum") && !(v > schema["exclusiveMinimum"].get<double>())) {
      return path;
    }
    if (schema.contains("maximum") && !(v <= schema["maximum"].get<double>())) return path;
  }
  return "";
}

Json Schema() { return Json::parse(ProblemSchema()); }

// The text built into the program and the file in the source tree are compared as parsed JSON, so
// spacing and the order of keys may differ. The walk then visits the whole schema and names the
// path of a field that lacks its description, dimension or codes.
TEST(ProblemSchemaTest, IsTheInstalledFileAndDescribesEveryField) {
  std::ifstream file(std::string(KV_SOURCE_DIR) + "/kvicli/problem.schema.json");
  EXPECT_EQ(Json::parse(file), Schema());
  // Every value of the problem has its meaning; every number its dimension or is a count.
  std::function<void(const Json&, const std::string&)> walk = [&](const Json& s,
                                                                  const std::string& path) {
    // The node that holds the branches needs no description itself; both branches are walked under
    // the same path.
    if (s.contains("oneOf")) {
      for (const Json& b : s["oneOf"]) walk(b, path);
      return;
    }
    // A fixed value such as "kind" explains itself, so it is let off before the description is
    // asked for.
    if (s.contains("const")) return;
    EXPECT_FALSE(s.value("description", "").empty()) << path;
    // Fields of type "integer" are not asked for a dimension.
    if (s.value("type", "") == "number") {
      EXPECT_TRUE(s.contains("x-dimension") || path.ends_with("point_count")) << path;
    }
    if (s.contains("enum")) {
      // One explanation for each permitted code; a code added to "enum" alone fails here.
      EXPECT_EQ(s["x-codes"].size(), s["enum"].size()) << path;
    }
    if (s.contains("properties")) {
      for (const auto& [k, v] : s["properties"].items()) walk(v, path + "." + k);
    }
    if (s.contains("items")) walk(s["items"], path + "[]");
  };
  walk(Schema(), "");
}

// Tests the schema from the permitted side: it must not be stricter than what ProblemToJson writes
// for either kind of data.
TEST(ProblemSchemaTest, CompleteProblemsAreValid) {
  const Json schema = Schema();
  auto problem = std::make_unique<data::ProblemData>();
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    data::MakeRandomProblem(*problem, seed);
    EXPECT_EQ(Invalid(schema, Json::parse(ProblemToJson(*problem, DataKind::kInputData)), ""), "")
        << "seed " << seed;
    data::MakeRandomRestart(*problem, seed);
    EXPECT_EQ(Invalid(schema, Json::parse(ProblemToJson(*problem, DataKind::kRestartData)), ""), "")
        << "seed " << seed;
  }
  // Long tables meet the schema's maxItems here.
  data::FillToCapacity(*problem);
  EXPECT_EQ(Invalid(schema, Json::parse(ProblemToJson(*problem, DataKind::kInputData)), ""), "");
}

TEST(ProblemSchemaTest, ValuesTheCheckRefusesAreInvalidAtTheirPath) {
  const Json schema = Schema();
  auto problem = std::make_unique<data::ProblemData>();
  // The cases address the first material, curve point and print time, so the seed chosen must give
  // a problem that has them.
  data::MakeRandomProblem(*problem, 7);
  const Json valid = Json::parse(ProblemToJson(*problem, DataKind::kInputData));
  struct Case {
    // Pointer and path name the same place in two notations: "/climate/11/rainfall" is
    // ".climate[11].rainfall".
    Json::json_pointer pointer;
    Json value;
    std::string path;
  };
  const Case cases[] = {
      {Json::json_pointer("/materials/0/curve/0/permeability"), -1e-6,
       ".materials[0].curve[0].permeability"},
      {Json::json_pointer("/materials/0/specific_gravity"), 0, ".materials[0].specific_gravity"},
      {Json::json_pointer("/incompressible_foundation/unit_weight_of_water"), 0,
       ".incompressible_foundation.unit_weight_of_water"},
      {Json::json_pointer("/first_fill_layer/desiccation_month"), 13,
       ".first_fill_layer.desiccation_month"},
      {Json::json_pointer("/first_fill_layer/sub_layers"), 2.5,
       ".first_fill_layer.sub_layers (integer)"},
      {Json::json_pointer("/print_times/0/time"), 0, ".print_times[0].time"},
      {Json::json_pointer("/desiccation/max_drying_depth"), 0, ".desiccation.max_drying_depth"},
      {Json::json_pointer("/climate/11/rainfall"), -0.1, ".climate[11].rainfall"},
      {Json::json_pointer("/title"), 1, ".title (type)"},
      {Json::json_pointer("/colour"), 1, ".colour (unknown)"},
  };
  for (const Case& c : cases) {
    Json edited = valid;
    // Assigning through a pointer creates a key that is not there, which is how "/colour" becomes
    // an unknown key.
    edited[c.pointer] = c.value;
    EXPECT_EQ(Invalid(schema, edited, ""), c.path) << c.pointer.to_string();
  }
  // Handled apart from the table of cases, because it removes an element instead of setting a
  // value.
  Json noClimate = valid;
  noClimate["climate"].erase(0);
  EXPECT_EQ(Invalid(schema, noClimate, ""), ".climate (items)");
}

}  // namespace
}  // namespace kvi
