#pragma once
// Results of the system layer: a Status says whether an operation worked and,
// when it did not, why (the C library's reason text, never an exception).

#include <string>
#include <utility>

namespace sys {

class Status {
 public:
  // A success.
  static Status Ok() { return Status(); }
  // A failure described by `what` and, when `err` is not 0, errno's text: "what: reason".
  static Status Error(const std::string& what, int err = 0);

  // True when the operation worked.
  bool ok() const { return !failed_; }
  // The errno value of the failure (0 on success or when none applies).
  int code() const { return code_; }
  // The failure's description for a message box; empty on success.
  const std::string& message() const { return message_; }

 private:
  bool failed_ = false;
  int code_ = 0;
  std::string message_;
};

// A value, or the Status saying why there is none.
template <class T>
struct Result {
  T value{};
  Status status;

  // True when `value` holds the result.
  bool ok() const { return status.ok(); }
  // A result holding `v`.
  static Result Of(T v) { return Result{std::move(v), Status::Ok()}; }
  // A failed result carrying `s`.
  static Result Failed(Status s) { return Result{T{}, std::move(s)}; }
};

}  // namespace sys
