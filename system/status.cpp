/*
 * Builds failures from errno and hands out messages, checking for the null state of a success
 * before touching it.
 */
#include "system/status.h"

#include <cstring>

namespace sys {

Status Status::Error(const std::string& what, int err) {
  return Failure(Code::kIOError, err != 0 ? what + ": " + std::strerror(err) : what, err);
}

const std::string& Status::message() const {
  // message() returns a reference, so a success needs a string that outlives the call.
  static const std::string kNone;
  return state_ ? state_->message : kNone;
}

Status Status::WithPrefix(const std::string& prefix) const {
  if (ok()) return Status();
  Status prefixed(*this);
  prefixed.state_->message.insert(0, prefix);
  return prefixed;
}

}  // namespace sys
