// kvi diff: what changed between two problems, value by value, in an engineer's words.

#include <nlohmann/json.hpp>
#include <ostream>

#include "data/diagnostics.h"
#include "kvicli/commands.h"
#include "kvicli/data_source.h"
#include "kvicli/report.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

using Json = nlohmann::ordered_json;

// A key of the problem's JSON in words: "specific_gravity" -> "specific gravity".
std::string Words(const std::string& key) {
  if (key == "ca_cc") return "Ca/Cc";
  if (key == "cr_cc") return "Cr/Cc";
  std::string words = key;
  for (char& c : words) c = c == '_' ? ' ' : c;
  return words;
}

// A value as the data file shows it: numbers as VARDELO writes them, texts in quotes.
std::string Shown(const Json& value) {
  if (value.is_number()) return data::ShownValue(value.get<float>());
  if (value.is_string()) return "\"" + sys::Printable(value.get<std::string>()) + "\"";
  return sys::Printable(value.dump());
}

// What element `index` (from 0) of the array under `key` is called; `element` is that element.
std::string ElementName(const std::string& key, size_t index, const Json& element,
                        const std::string& where) {
  const std::string n = std::to_string(index + 1);
  if (key == "materials") {
    std::string name = "material " + n;
    if (element.is_object() && element.contains("identification")) {
      name += " (identification " + Shown(element["identification"]) + ")";
    }
    return name;
  }
  if (key == "curve") return where + ", point " + n;
  if (key == "foundation_layers") return "foundation layer " + n;
  if (key == "print_times") return "print time " + n;
  if (key == "climate") return "climate, month " + n;
  return (where.empty() ? Words(key) : where + ", " + Words(key)) + " " + n;
}

std::string ObjectName(const std::string& key, const std::string& where) {
  if (key == "first_fill_layer") return "first dredged fill layer";
  return where.empty() ? Words(key) : where + ", " + Words(key);
}

// A key only one problem has (the other kind of data file, a new fill's values): its name, and
// its value when it is one.
std::string Present(const std::string& key, const Json& value) {
  if (value.is_structured()) return ObjectName(key, "");
  return Words(key) + " " + Shown(value);
}

void Compare(const Json& a, const Json& b, const std::string& key, const std::string& where,
             std::vector<std::string>& changes) {
  const std::string prefix = where.empty() ? "" : where + ": ";
  if (a.is_array() && b.is_array()) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
      if (i >= a.size()) {
        changes.push_back(ElementName(key, i, b[i], where) + " added");
      } else if (i >= b.size()) {
        changes.push_back(ElementName(key, i, a[i], where) + " removed");
      } else {
        Compare(a[i], b[i], "", ElementName(key, i, a[i], where), changes);
      }
    }
    return;
  }
  if (a.is_object() && b.is_object()) {
    const std::string inner = key.empty() ? where : ObjectName(key, where);
    const std::string innerPrefix = inner.empty() ? "" : inner + ": ";
    for (const auto& [k, value] : a.items()) {
      if (!b.contains(k)) {
        changes.push_back(innerPrefix + Present(k, value) + " removed");
      } else {
        Compare(value, b[k], k, inner, changes);
      }
    }
    for (const auto& [k, value] : b.items()) {
      if (!a.contains(k)) changes.push_back(innerPrefix + Present(k, value) + " added");
    }
    return;
  }
  // Values compare as the floats the file holds, whatever their JSON spelling.
  const bool same = a.is_number() && b.is_number() ? a.get<float>() == b.get<float>() : a == b;
  if (!same) changes.push_back(prefix + Words(key) + " " + Shown(a) + " -> " + Shown(b));
}

}  // namespace

int DiffCommand(const Arguments& args, Io& io) {
  if (args.operands.size() != 2) return UsageError(io, "diff", "give two files");
  Json problems[2];
  for (int i = 0; i < 2; ++i) {
    const std::string name = InputName(args.operands[i]);
    const LoadedFile file = LoadDataFile(args.operands[i], io.in);
    if (!file.status.ok()) {
      io.err << FindingLine(name, file.line, true, file.status.message()) << '\n';
      return kExitTrouble;
    }
    problems[i] = Json::parse(ProblemToJson(*file.problem, file.kind));
  }
  std::vector<std::string> changes;
  Compare(problems[0], problems[1], "", "", changes);
  for (const std::string& change : changes) io.out << change << '\n';
  return changes.empty() ? kExitOk : kExitFailed;
}

}  // namespace kvi
