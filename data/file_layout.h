#pragma once

#include <string>

#include "data/file_result.h"
#include "data/problem_data.h"
#include "data/token_reader.h"
#include "system/status.h"

namespace data {

// Pieces of the line layout that the input data file, the restart data file and the MERVALO file
// share. Internal to the readers and writers of this folder.

// Builds the lines of a data file: every line starts with its running number from 100 and ends
// with CR LF.
class LineWriter {
 public:
  // Starts a line with its number field.
  void BeginLine();
  // Appends an INTEGER field.
  void Integer(int16_t value);
  // Appends a SINGLE field; a value no reader could take back (infinite, NaN) marks the text bad.
  void Single(float value);
  // Ends the line with CR LF.
  void EndLine();

  // Writes the title line: the quoted title, one blank, then the two codes in the short form.
  void TitleLine(const std::string& title, int16_t kind, int16_t option);

  // The material line of row c and its point lines.
  void MaterialBlock(const ProblemData& problem, int c);
  // Schedule row k: columns 1 to 5, and 6 to 8 when the row adds fill.
  void ScheduleRow(const ProblemData& problem, int k);

  // The lines written, taken out of the writer; a failure of the data once a value could not be
  // written as a number.
  sys::Result<std::string> Formatted();

 private:
  std::string text_;
  float lineNumber_ = 100;
  bool finite_ = true;
};

// Number of curve points the writers and readers visit for a point count v (p = 1, 2, ... while
// p <= v), or -1 when that passes the capacity of kMaxPoints.
int CurvePointCount(float v);

// The counts that size a data file's loops, tested against the tables' capacities before a file
// is written; empty when they fit, else the reason.
std::string InputDataCountsProblem(const ProblemData& problem);
std::string RestartCountsProblem(const ProblemData& problem);

// Result of reading the title line.
enum class TitleOutcome { kRead, kOtherKind, kFailed };

// Reads the title line's number and text into ProblemTitle, FileKind and ContinuationOption. A
// file whose kind code is `otherKind` sets only ProblemTitle and FileKind and gives kOtherKind.
TitleOutcome ReadTitleLine(TokenReader& reader, ProblemData& problem, int16_t otherKind);

// Reads the point lines of material row c (Material(c,5) must already be read).
bool ReadCurvePoints(TokenReader& reader, ProblemData& problem, int c);

// Reads material line c and its point lines.
bool ReadMaterialBlock(TokenReader& reader, ProblemData& problem, int c);

// Reads schedule row k (columns 1 to 5, then 6 to 8 when column 2 is positive).
bool ReadScheduleRow(TokenReader& reader, ProblemData& problem, int k);

// Reads a count into `target` only when it lies within 0..capacity.
bool ReadCount(TokenReader& reader, int16_t& target, int capacity, const char* what);

// The failure of a read, with the reader's reason.
sys::Status ReadFailure(const TokenReader& reader);

}  // namespace data
