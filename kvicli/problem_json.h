#pragma once
// The problem as JSON, in the problem data's own terms: only the rows and points in use, arrays
// for tables, every value as the float it holds (so that JSON and back gives the same file, byte
// for byte).
//
// Input data:
//   {"kind": "input data", "title", "continuation_option", "execution_option",
//    "secondary_compression", "incompressible_foundation": {...}, "foundation_layers": [...],
//    "num_foundation_materials", "materials": [{"identification", "specific_gravity", "ca_cc",
//    "cr_cc", "curve": [{"void_ratio", "effective_stress", "permeability"}]}],
//    "first_fill_layer": {...}, "print_times": [...], "desiccation": {...}, "climate": [12 x
//    {"evaporation", "rainfall"}]}
// Restart data: {"kind": "restart data", "title", "continuation_option", "materials",
//    "print_times"}.

#include <cstddef>
#include <string>
#include <string_view>

#include "data/problem_data.h"
#include "system/status.h"

namespace kvi {

// The deepest nesting of arrays and objects taken in; a problem needs 4.
inline constexpr size_t kMaxJsonNesting = 64;

enum class DataKind { kInputData, kRestartData };

// The problem as JSON text (indented, ending with a line end). Loops stop at the tables'
// capacities. A material whose point count is not the number of its points (2.5, 0, -1) carries
// it as "point_count". "secondary_compression" is 1 also when the problem does not simulate it but
// its materials carry Ca/Cc or Cr/Cc other than 0.04 and 0.15, which the writer would otherwise
// replace.
std::string ProblemToJson(const data::ProblemData& problem, DataKind kind);

// Fills `problem` (reset first) from JSON text and gives the kind it held. Every key is required
// but "point_count" (the number of points of the curve when absent) and the new fill's
// "void_ratio", "material" and "sub_layers", which a print time has exactly when its thickness is
// above 0. Unknown keys, wrong types, numbers beyond a SINGLE or an INTEGER, and tables beyond
// their capacity fail with sys::Code::kInvalidArgument and a message naming the JSON path
// ("materials[2].curve[7].permeability: not a number"). Text that is not JSON, nested deeper than
// kMaxJsonNesting (found before the text is built into a tree) or beyond
// data::kMaxDataFileBytes (refused unread) fails with sys::Code::kCorruption, "malformed JSON:
// ...".
sys::Result<DataKind> ProblemFromJson(std::string_view text, data::ProblemData& problem);

}  // namespace kvi
