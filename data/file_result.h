#pragma once
// The results of the data files' operations: a sys::Status coded with data::FileCode, its message
// saying why (for example "cannot create file: Permission denied") so that the file dialog can
// say so; and the result variable of the file dialog that the Status stands for.

#include <string>
#include <utility>

#include "system/status.h"

namespace data {

// How a file operation failed. The values are those of the result variable, save
// kDataIncorrect, which it carries as kFailure.
enum class FileCode {
  kOtherKind = 1,  // readers only: the file is of the other kind (input data versus restart data)
  kFailure = 2,    // the file cannot be opened, read or written, or its text is not a data file
  // A failure of the data rather than of the file: the completeness check failed, or a value
  // cannot be written (a count beyond its table, a number that is not finite). The file dialog
  // tells the user to go through the data again; other failures name the file's problem.
  kDataIncorrect = 3,
};

inline sys::Status OtherKind() { return sys::Status::Failure(FileCode::kOtherKind, {}); }
// `err`: errno's value when the system refused.
inline sys::Status FileFailure(std::string why, int err = 0) {
  return sys::Status::Failure(FileCode::kFailure, std::move(why), err);
}
inline sys::Status DataIncorrect(std::string why) {
  return sys::Status::Failure(FileCode::kDataIncorrect, std::move(why));
}

// The result as the SINGLE result variable carries it: 0 on success, 1 for the other kind of
// file, 2 for any other failure.
inline float AsSingle(const sys::Status& result) {
  return result.ok() ? 0.0f : result.Is(FileCode::kOtherKind) ? 1.0f : 2.0f;
}

// Moves the caller's result variable (set to 0 before the call) as the operation would have:
// it becomes 1 or 2 on those outcomes and is left alone on success.
inline void MergeInto(const sys::Status& result, float& variable) {
  if (!result.ok()) variable = AsSingle(result);
}

}  // namespace data
