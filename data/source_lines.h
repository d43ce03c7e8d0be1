#pragma once

#include <string>
#include <vector>

#include "data/problem_data.h"

namespace data {

// Where the values of one problem came from in the data file that filled it: the physical line
// (1-based, counting every line end of the file) of each value read, and where a failed read
// stopped. The readers fill it when given one; a value counts by its place in the problem, so a
// copy of the problem finds its lines too.
class SourceLines {
 public:
  explicit SourceLines(const ProblemData& problem);
  // As freshly made for the same problem, keeping the memory (for reading file after file).
  void Reset();

  // Notes that the value at `value` was read from physical line `line`; a place outside the
  // problem is ignored.
  void Note(const void* value, int line);
  // The physical line of the value at `value`, a field of `problem` (the problem read or a copy
  // of it), or 0 when it was not read.
  int LineOf(const ProblemData& problem, const void* value) const;

  // The first failure of the read and its line (0 and empty while none).
  void NoteFailure(int line, std::string reason);
  int failureLine() const { return failureLine_; }
  const std::string& failure() const { return failure_; }

  // Where the file's lines first fall out of step with the layout: a running number that is not
  // its line's place, or a count after which the running numbers sit among the values. The first
  // one only: what follows is out of step too.
  struct OutOfStep {
    int line = 0;        // the line to name: the count's when a count is to blame
    bool count = false;  // a count is to blame
    std::string sentence;
  };
  void NoteOutOfStep(OutOfStep note);
  const OutOfStep& outOfStep() const { return outOfStep_; }

  // The first value written with a decimal comma ("62,4"), which the reader takes as two values.
  void NoteDecimalComma(int line, std::string text);
  int decimalCommaLine() const { return commaLine_; }
  const std::string& decimalComma() const { return comma_; }

 private:
  static int Slot(const void* base, const void* value);

  const char* base_;
  std::vector<int> lines_;  // one entry per 2 bytes of ProblemData (the smallest field)
  int failureLine_ = 0;
  std::string failure_;
  OutOfStep outOfStep_;
  int commaLine_ = 0;
  std::string comma_;
};

}  // namespace data
