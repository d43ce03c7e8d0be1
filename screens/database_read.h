#pragma once
// The outcome of reading a database file: every record, or what was wrong
// and where. A caller takes the records only when ok().

#include <string>
#include <vector>

#include "system/status.h"

namespace screens {

// Why a database file cannot be used.
enum class DatabaseCode {
  kMissing = 1,    // no such file
  kUnreadable,     // there, but cannot be read (a folder, no permission, too large)
  kEmpty,          // nothing but blanks and line ends
  kMalformed,      // a record breaks the form, or there are too many records
  kTooManyPoints,  // a material declares more than 60 points
};

template <typename Record>
struct DatabaseRead {
  sys::Status status;           // ok, or coded DatabaseCode with what was wrong
  std::vector<Record> records;  // the records read whole, in file order
  int line = 0;                 // 1-based line of the fault, where the reader keeps it
  std::string file;             // the file read, or tried, where the reader keeps it
  bool ok() const { return status.ok(); }
};

}  // namespace screens
