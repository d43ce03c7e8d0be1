// Feeds arbitrary bytes to the JSON reader of the data-file tool: it must refuse cleanly or fill
// the problem, never crash or touch memory outside the problem's tables; and what it accepts
// turns into JSON that reads back as the same problem.
// fuzz-links: kv_kvicli
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "kvicli/problem_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static auto problem = std::make_unique<data::ProblemData>();
  static auto back = std::make_unique<data::ProblemData>();
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const sys::Result<kvi::DataKind> result = kvi::ProblemFromJson(text, *problem);
  if (result.ok()) {
    const sys::Result<kvi::DataKind> again =
        kvi::ProblemFromJson(kvi::ProblemToJson(*problem, result.value), *back);
    if (!again.ok() || again.value != result.value) __builtin_trap();
    // The flag may rise to keep the materials' values; everything else is the same.
    back->SecondaryCompression = problem->SecondaryCompression;
    if (!(*back == *problem)) __builtin_trap();
  } else if (result.status.message().empty()) {
    __builtin_trap();
  }
  return 0;
}
