/*
 * Remembers the file line of each value by the value's byte offset within ProblemData, so the same
 * field in a copy leads to the same entry. The notes on failure, lost step and decimal comma each
 * keep the first report until Reset.
 */
#include "data/source_lines.h"

#include <algorithm>
#include <cstdint>

namespace data {

SourceLines::SourceLines(const ProblemData& problem)
    : base_(reinterpret_cast<const char*>(&problem)),
      lines_(sizeof(ProblemData) / sizeof(int16_t), 0) {}

void SourceLines::Reset() {
  std::fill(lines_.begin(), lines_.end(), 0);
  failureLine_ = 0;
  failure_.clear();
  outOfStep_ = {};
  commaLine_ = 0;
  comma_.clear();
}

int SourceLines::Slot(const void* base, const void* value) {
  const auto offset =
      reinterpret_cast<std::uintptr_t>(value) - reinterpret_cast<std::uintptr_t>(base);
  if (offset >= sizeof(ProblemData)) return -1;  // also below the base: the subtraction wraps
  return static_cast<int>(offset / sizeof(int16_t));
}

void SourceLines::Note(const void* value, int line) {
  // A float at byte offset 8 is noted in slot 4 only; slot 5 stays 0, and LineOf looks up the same
  // first slot.
  if (const int slot = Slot(base_, value); slot >= 0) lines_[slot] = line;
}

int SourceLines::LineOf(const ProblemData& problem, const void* value) const {
  const int slot = Slot(&problem, value);
  return slot >= 0 ? lines_[slot] : 0;
}

void SourceLines::NoteFailure(int line, std::string reason) {
  if (!failure_.empty()) return;
  failureLine_ = line;
  failure_ = std::move(reason);
}

void SourceLines::NoteOutOfStep(OutOfStep note) {
  if (outOfStep_.line == 0) outOfStep_ = std::move(note);
}

void SourceLines::NoteDecimalComma(int line, std::string text) {
  if (commaLine_ != 0) return;
  commaLine_ = line;
  comma_ = std::move(text);
}

}  // namespace data
