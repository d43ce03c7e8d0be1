// Feeds arbitrary bytes to the MERVALO conversion: it must fail cleanly or convert, never crash
// or touch memory outside the problem's tables.
// fuzz-links: kv_data
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/check_problem_data.h"
#include "data/mervalo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static auto problem = std::make_unique<data::ProblemData>();
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const sys::Status result = data::ConvertMervaloText(*problem, text);
  if (result.ok() && !data::CheckProblemData(*problem, data::CheckMode::kWithoutSubLayers)) {
    __builtin_trap();
  }
  return 0;
}
