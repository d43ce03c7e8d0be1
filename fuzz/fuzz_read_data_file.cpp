// Feeds arbitrary bytes to the input data file reader: it must fail cleanly or read, never crash
// or touch memory outside the problem's tables.
// fuzz-links: kv_data
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  static auto problem = std::make_unique<data::ProblemData>();
  data::ResetProblemData(*problem);
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  const sys::Status result = data::ReadDataText(*problem, text);
  if (result.ok()) {
    // A file that reads and passes the check writes again and reads back the same way.
    const std::string written = data::FormatDataFile(*problem).value;
    if (written.empty()) __builtin_trap();
    auto back = std::make_unique<data::ProblemData>();
    if (!data::ReadDataText(*back, written).ok()) __builtin_trap();
  }
  return 0;
}
