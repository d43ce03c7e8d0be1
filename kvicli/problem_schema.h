#pragma once
// The JSON Schema of the problem as kvi json writes it (kvicli/problem.schema.json, installed as
// share/kavro-tools/problem.schema.json): every field with its meaning, dimension (x-dimension),
// range and codes (x-codes).

namespace kvi {

// The schema's text, ending with a line end.
const char* ProblemSchema();

}  // namespace kvi
