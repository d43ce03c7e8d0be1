#pragma once
// A status checked in a test shows its message when it is a failure:
//   ASSERT_TRUE(IsOk(WritePng(frame, path)));

#include <gtest/gtest.h>

#include "system/status.h"

namespace testsupport {

inline ::testing::AssertionResult IsOk(const sys::Status& status) {
  if (status.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << status.message();
}

}  // namespace testsupport
