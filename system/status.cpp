#include "system/status.h"

#include <cstring>

namespace sys {

Status Status::Error(const std::string& what, int err) {
  Status s;
  s.failed_ = true;
  s.code_ = err;
  s.message_ = err != 0 ? what + ": " + std::strerror(err) : what;
  return s;
}

}  // namespace sys
