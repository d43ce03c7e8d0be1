// Feeds arbitrary bytes to the restart data file reader: it must fail cleanly or read, never
// crash or touch memory outside the problem's tables.
// fuzz-links: kv_data
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/restart_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static auto problem = std::make_unique<data::ProblemData>();
  data::ResetProblemData(*problem);
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const sys::Status result = data::ReadRestartText(*problem, text);
  if (result.ok()) {
    // What reads writes again, and the written file reads back.
    const std::string written = data::FormatRestartFile(*problem).value;
    if (written.empty()) __builtin_trap();
    auto back = std::make_unique<data::ProblemData>();
    if (!data::ReadRestartText(*back, written).ok()) __builtin_trap();
  }
  return 0;
}
