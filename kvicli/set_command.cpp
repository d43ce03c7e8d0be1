// kvi set: values of a data file changed from a shell script, by their JSON paths.

#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>

#include "kvicli/commands.h"
#include "kvicli/data_source.h"
#include "kvicli/report.h"
#include "system/printable_text.h"

namespace kvi {
namespace {

using Json = nlohmann::ordered_json;

// The value of PATH=VALUE: a number when the whole text reads as one, a JSON string when it is
// in double quotes ("\"123\"" for a title of digits), else the text itself.
Json ValueOf(const std::string& text) {
  double number = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) {
    if (number == static_cast<double>(static_cast<int64_t>(number)) &&
        text.find_first_of(".eE") == std::string::npos) {
      return static_cast<int64_t>(number);
    }
    return number;
  }
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    const Json quoted = Json::parse(text, nullptr, false);
    if (quoted.is_string()) return quoted;
  }
  return text;
}

// The place `path` names in `problem` ("materials[1].curve[0].permeability"): an existing array
// element, or a key of an existing object; sys::Code::kInvalidArgument saying why when there is
// none.
sys::Result<Json*> Place(Json& problem, const std::string& path) {
  auto none = [](std::string why) {
    return sys::Result<Json*>::Failed(
        sys::Status::Failure(sys::Code::kInvalidArgument, std::move(why)));
  };
  Json* at = &problem;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      size_t index = 0;
      const auto [end, ec] = std::from_chars(path.data() + i + 1, path.data() + close, index);
      if (close == std::string::npos || ec != std::errc() || end != path.data() + close) {
        return none("\"" + path + "\" has a bad index");
      }
      if (!at->is_array() || index >= at->size()) {
        return none(path.substr(0, close + 1) + ": no such row or point");
      }
      at = &(*at)[index];
      i = close + 1;
      if (i < path.size() && path[i] == '.') ++i;
      continue;
    }
    const size_t stop = path.find_first_of(".[", i);
    const std::string key =
        path.substr(i, stop == std::string::npos ? std::string::npos : stop - i);
    if (key.empty() || !at->is_object()) {
      return none("\"" + path + "\" is not a path of the problem");
    }
    // A key not there yet (a curve's point_count) is left to the reader to accept or refuse.
    at = &(*at)[key];
    i = stop == std::string::npos ? path.size() : stop;
    if (i < path.size() && path[i] == '.') ++i;
  }
  return sys::Result<Json*>::Of(at);
}

}  // namespace

int SetCommand(const Arguments& args, Io& io) {
  if (args.operands.size() < 2) return UsageError(io, "set", "give the data file and PATH=VALUE");
  const std::string& path = args.operands[0];
  const std::string name = InputName(path);
  const LoadedFile file = LoadDataFile(path, io.in);
  if (!file.status.ok()) {
    io.err << FindingLine(name, file.line, true, file.status.message()) << '\n';
    return file.status.Is(LoadCode::kUnreadable) ? kExitTrouble : kExitFailed;
  }
  Json problem = Json::parse(ProblemToJson(*file.problem, file.kind));
  for (size_t k = 1; k < args.operands.size(); ++k) {
    const std::string& assignment = args.operands[k];
    const size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
      return UsageError(io, "set", "'" + assignment + "' is not PATH=VALUE");
    }
    const sys::Result<Json*> place = Place(problem, assignment.substr(0, eq));
    if (!place.ok()) return UsageError(io, "set", place.status.message());
    if (place.value->is_structured()) {
      return UsageError(io, "set", assignment.substr(0, eq) + " holds a table, not a value");
    }
    *place.value = ValueOf(assignment.substr(eq + 1));
  }
  auto changed = std::make_unique<data::ProblemData>();
  const sys::Result<DataKind> parsed = ProblemFromJson(problem.dump(), *changed);
  if (!parsed.ok()) {
    (path == kStdoutName ? io.err : io.out)
        << FindingLine(name, 0, true, parsed.status.message()) << '\n';
    return kExitFailed;
  }
  return WriteProblem(io, *changed, parsed.value, path, name, args);
}

}  // namespace kvi
