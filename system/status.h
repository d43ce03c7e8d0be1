#pragma once
// The one result type of every layer. A Status says whether an operation worked and, when it did
// not, what went wrong (a code), why (a message to show the user as it stands) and, for a refusal
// of the system, errno's value. Nothing is thrown across a layer: a Status is returned instead.
//
// Codes. The general ones are sys::Code. A layer that needs finer codes declares its own
// `enum class` (sys::ReplaceStep, data::FileCode, ...) and fails with it; Is() and CodeAs() ask
// for it again. A code of one enum never equals a code of another, even with the same value.
//
// A successful Status holds a null pointer only, so it costs a word to return; the code, errno
// and message of a failure live behind it (as leveldb's Status).
//
// Values that come with a result (what was read, the line where reading stopped) travel beside
// the Status: in sys::Result<T>, or in a layer's own struct that holds a `sys::Status status`.

#include <memory>
#include <string>
#include <utility>

namespace sys {

enum class Code {
  kOk = 0,
  kNotFound,         // no such file or folder
  kIOError,          // the system refused: opening, reading, writing, renaming
  kCorruption,       // the bytes are not what their format says
  kInvalidArgument,  // a value given by the caller or the user is outside what is allowed
  kNotSupported,     // the mode or device is not available here
  kStopped,          // the user ended the operation
};

namespace status_internal {
// One object per code enum: its address tells the enums apart.
template <class E>
struct Domain {
  static constexpr char tag = 0;
};
}  // namespace status_internal

class Status {
 public:
  // A success.
  Status() = default;
  static Status Ok() { return Status(); }

  // A failure coded `code` (sys::Code or a layer's own enum) with `message` as it stands and,
  // when the system refused, errno's value `err` (0 when none applies). A code whose value is 0
  // (kOk, a layer's kDone) still makes a failure: ask ok(), not the code.
  template <class E>
  static Status Failure(E code, std::string message, int err = 0) {
    return Status(&status_internal::Domain<E>::tag, static_cast<int>(code), err, std::move(message));
  }
  // A refusal of the system (Code::kIOError): "what: errno's text", or `what` alone when `err`
  // is 0.
  static Status Error(const std::string& what, int err = 0);

  Status(const Status& other) : state_(other.state_ ? std::make_unique<State>(*other.state_) : nullptr) {}
  Status& operator=(const Status& other) {
    if (this != &other) state_ = other.state_ ? std::make_unique<State>(*other.state_) : nullptr;
    return *this;
  }
  Status(Status&&) noexcept = default;
  Status& operator=(Status&&) noexcept = default;

  // True when the operation worked.
  bool ok() const { return state_ == nullptr; }

  // True when this is a failure coded `code`.
  template <class E>
  bool Is(E code) const {
    return state_ && state_->domain == &status_internal::Domain<E>::tag &&
           state_->code == static_cast<int>(code);
  }
  // The code as enum E; E{} on success and for a failure coded in another enum.
  template <class E>
  E CodeAs() const {
    return state_ && state_->domain == &status_internal::Domain<E>::tag ? static_cast<E>(state_->code)
                                                                        : E{};
  }
  // errno's value for a refusal of the system; 0 on success or when none applies.
  int error() const { return state_ ? state_->error : 0; }
  // The failure's description for the user; empty on success.
  const std::string& message() const;

  // This failure with `prefix` before its message ("PATH: " + message); a success stays one.
  Status WithPrefix(const std::string& prefix) const;

 private:
  struct State {
    const void* domain;
    int code;
    int error;
    std::string message;
  };
  Status(const void* domain, int code, int err, std::string message)
      : state_(std::make_unique<State>(State{domain, code, err, std::move(message)})) {}

  std::unique_ptr<State> state_;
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
