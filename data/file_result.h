#pragma once

#include <string>

namespace data {

// The result values of the file operations and of the completeness check.
enum class ResultCode {
  kSuccess = 0,    // done; for a check: passed
  kOtherKind = 1,  // readers only: the file is of the other kind (input data versus restart data)
  kFailure = 2,    // the file cannot be opened, read or written, or the data fail the check
};

// Outcome of a file operation: the result value plus, for a failure, why (for example
// "cannot create file: Permission denied"), so that the file dialog can say so.
struct FileResult {
  ResultCode code = ResultCode::kSuccess;
  std::string reason;
  // A failure of the data rather than of the file: the completeness check failed, or a value
  // cannot be written (a count beyond its table, a number that is not finite). The file dialog
  // tells the user to go through the data again; other failures name the file's problem.
  bool dataIncorrect = false;

  bool ok() const { return code == ResultCode::kSuccess; }

  // The result as the SINGLE result variable carries it: 0, 1 or 2.
  float AsSingle() const { return static_cast<float>(static_cast<int>(code)); }

  // Moves the caller's result variable (set to 0 before the call) as the operation would have:
  // it becomes 1 or 2 on those outcomes and is left alone on success.
  void MergeInto(float& result) const {
    if (code != ResultCode::kSuccess) result = AsSingle();
  }

  static FileResult Success() { return {}; }
  static FileResult OtherKind() { return {ResultCode::kOtherKind, {}}; }
  static FileResult Failure(std::string why) { return {ResultCode::kFailure, std::move(why)}; }
  static FileResult DataIncorrect(std::string why) {
    return {ResultCode::kFailure, std::move(why), true};
  }
};

}  // namespace data
