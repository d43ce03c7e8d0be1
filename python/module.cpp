// The native half of the kavro package: data files through the same reader,
// writer and checks as VARDELO and kvi, results files through SKETRAN's
// reader. Problems cross into Python as the JSON of `kvi json`; the package
// around this module turns it into objects. Failures come back as
// DataFileError(file, line, message), raised here and nowhere below.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <string>
#include <vector>

#include "data/data_file.h"
#include "data/diagnostics.h"
#include "data/restart_file.h"
#include "kvicli/data_source.h"
#include "kvicli/problem_json.h"
#include "kvicli/report.h"
#include "python/results_columns.h"

namespace py = pybind11;

namespace {

py::object DataFileError() { return py::module_::import("kavro._errors").attr("DataFileError"); }

[[noreturn]] void Raise(const std::string& file, int line, const std::string& message) {
  py::object error =
      DataFileError()(file, line > 0 ? py::object(py::int_(line)) : py::none(), message);
  PyErr_SetObject(DataFileError().ptr(), error.ptr());
  throw py::error_already_set();
}

// One finding as (line or None, severity, message, table, row, point).
py::tuple FindingTuple(const data::Finding& f) {
  return py::make_tuple(f.line > 0 ? py::object(py::int_(f.line)) : py::none(),
                        f.severity == data::Severity::kError ? "error" : "warning", f.sentence,
                        kvi::TableKey(f.table), f.row, f.point);
}

py::list FindingList(std::vector<data::Finding> findings) {
  kvi::SortByLine(findings);
  py::list out;
  for (const data::Finding& f : findings) out.append(FindingTuple(f));
  return out;
}

const char* KindName(kvi::DataKind kind) {
  return kind == kvi::DataKind::kRestartData ? "restart data" : "input data";
}

// The problem of a JSON text, or DataFileError naming `name` and the JSON path.
std::unique_ptr<data::ProblemData> Parse(const std::string& json, const std::string& name,
                                         kvi::DataKind* kind) {
  auto problem = std::make_unique<data::ProblemData>();
  const sys::Result<kvi::DataKind> parsed = kvi::ProblemFromJson(json, *problem);
  if (!parsed.ok()) Raise(name, 0, parsed.status.message());
  *kind = parsed.value;
  return problem;
}

// Reads a data file: (kind, JSON text).
py::tuple Read(const std::string& path) {
  const kvi::LoadedFile file = kvi::LoadDataFile(path);
  if (!file.status.ok()) Raise(path, file.line, file.status.message());
  return py::make_tuple(KindName(file.kind), kvi::ProblemToJson(*file.problem, file.kind));
}

// Checks a file as `kvi check` does: its findings; a file that is no data file gives the one
// finding of where it stops; one that cannot be read raises.
py::list CheckFile(const std::string& path) {
  const kvi::LoadedFile file = kvi::LoadDataFile(path);
  if (file.status.Is(kvi::LoadCode::kUnreadable)) Raise(path, 0, file.status.message());
  if (file.status.Is(kvi::LoadCode::kMalformed)) {
    // What the reading noted (a decimal comma, lines out of step) comes first, as kvi prints it.
    std::vector<data::Finding> findings = kvi::FindingsOf(file);
    data::Finding f;
    f.line = file.line;
    f.sentence = file.status.message();
    findings.push_back(std::move(f));
    return FindingList(std::move(findings));
  }
  return FindingList(kvi::FindingsOf(file));
}

// Checks a problem given as JSON: the findings, without lines.
py::list CheckJson(const std::string& json) {
  kvi::DataKind kind;
  const auto problem = Parse(json, "<problem>", &kind);
  kvi::LoadedFile file;  // read whole
  file.kind = kind;
  file.problem = std::make_unique<data::ProblemData>(*problem);
  return FindingList(kvi::FindingsOf(file));
}

// Validates JSON as from-json would read it; returns its kind.
std::string Validate(const std::string& json) {
  kvi::DataKind kind;
  Parse(json, "<problem>", &kind);
  return KindName(kind);
}

// Writes the problem given as JSON at `path`, as VARDELO saves: input data only when it passes
// the completeness check (else DataFileError with its first failure), restart data unchecked.
// Returns the problem as written (the writer applies its defaults), as JSON.
std::string Write(const std::string& json, const std::string& path) {
  kvi::DataKind kind;
  const auto problem = Parse(json, path, &kind);
  sys::Status written;
  {
    py::gil_scoped_release unlocked;
    written = kind == kvi::DataKind::kRestartData ? data::WriteRestartFile(*problem, path)
                                                  : data::WriteDataFile(*problem, path);
  }
  if (!written.ok()) Raise(path, 0, written.message());
  return kvi::ProblemToJson(*problem, kind);
}

// A float column handed to numpy without a copy: the vector moves into the array's owner.
py::array_t<float> Column(std::vector<float>&& values) {
  auto* owned = new std::vector<float>(std::move(values));
  py::capsule owner(owned, [](void* p) { delete static_cast<std::vector<float>*>(p); });
  return py::array_t<float>({static_cast<py::ssize_t>(owned->size())}, owned->data(), owner);
}

py::object Profile(kavro::ProfileColumns&& plot) {
  if (!plot.present) return py::none();
  py::list blocks;
  for (kavro::ProfileBlock& b : plot.blocks) {
    py::dict columns;
    columns["height_of_solids"] = Column(std::move(b.height));
    columns["excess_pore_water_pressure"] = Column(std::move(b.excessPoreWaterPressure));
    columns["effective_stress"] = Column(std::move(b.effectiveStress));
    columns["void_ratio"] = Column(std::move(b.voidRatio));
    blocks.append(py::make_tuple(b.time, columns));
  }
  py::dict out;
  out["levels"] = plot.levels;
  out["blocks"] = blocks;
  return out;
}

// Reads the results files of run `base`: a dict of "foundation", "fill" (each None when its
// file is missing, else levels and blocks of (time, columns)) and "history".
py::dict ReadResults(const std::string& base) {
  kavro::ResultsColumns results;
  sys::Status read;
  {
    py::gil_scoped_release unlocked;
    read = kavro::ReadResultsColumns(base, results);
  }
  if (!read.ok()) Raise(base, 0, read.message());
  py::dict out;
  out["foundation"] = Profile(std::move(results.foundation));
  out["fill"] = Profile(std::move(results.fill));
  if (results.history.present) {
    py::dict history;
    history["time"] = Column(std::move(results.history.time));
    history["surface_elevation"] = Column(std::move(results.history.surfaceElevation));
    out["history"] = history;
  } else {
    out["history"] = py::none();
  }
  return out;
}

}  // namespace

PYBIND11_MODULE(_kavro, m) {
  m.doc() = "The native half of kavro: KAVRO data files and results files.";
  m.def("read", &Read, py::arg("path"),
        "Reads an input or restart data file: (kind, JSON text). Raises DataFileError.");
  m.def("check_file", &CheckFile, py::arg("path"),
        "The findings of a data file as kvi check gives them: tuples (line, severity, message, "
        "table, row, point).");
  m.def("check_json", &CheckJson, py::arg("json"), "The findings of a problem given as JSON.");
  m.def("validate", &Validate, py::arg("json"),
        "Reads JSON as kvi from-json does and returns its kind; raises DataFileError.");
  m.def("write", &Write, py::arg("json"), py::arg("path"),
        "Writes a problem given as JSON as VARDELO saves it; returns it as written, as JSON.");
  m.def("read_results", &ReadResults, py::arg("base"),
        "Reads BASE.skc, BASE.skd and BASE.kvp through SKETRAN's reader.");
}
