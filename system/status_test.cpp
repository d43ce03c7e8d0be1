/*
 * Pins down how a Status tells success from failure, keeps codes of different enums apart, and
 * carries errno and message through copies, moves and prefixes.
 */
#include "system/status.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace sys {
namespace {

// The values overlap on purpose: kFirst is 1 in both enums, as is Code::kNotFound, so only the
// enum's identity can tell them apart.
enum class LayerCode { kDone, kFirst, kSecond };
enum class OtherLayerCode { kNone, kFirst };

TEST(Status, ASuccessHasNoCodeNoErrorAndNoMessage) {
  const Status ok;
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.error(), 0);
  EXPECT_EQ(ok.message(), "");
  // Is() asks about failures only, so even kOk does not match a success.
  EXPECT_FALSE(ok.Is(Code::kOk));
  EXPECT_EQ(ok.CodeAs<LayerCode>(), LayerCode::kDone);
  EXPECT_TRUE(ok.WithPrefix("PATH: ").ok());
}

TEST(Status, ALayersCodeIsToldApartFromEveryOtherEnumsCodeOfTheSameValue) {
  const Status s = Status::Failure(LayerCode::kFirst, "the first fault");
  EXPECT_FALSE(s.ok());
  EXPECT_TRUE(s.Is(LayerCode::kFirst));
  EXPECT_FALSE(s.Is(LayerCode::kSecond));
  EXPECT_FALSE(s.Is(OtherLayerCode::kFirst));
  EXPECT_FALSE(s.Is(Code::kNotFound));  // the same value, 1, in sys::Code
  EXPECT_EQ(s.CodeAs<LayerCode>(), LayerCode::kFirst);
  // The wrong enum yields E{}, here the enumerator of value 0, so a 0 from CodeAs does not prove
  // success.
  EXPECT_EQ(s.CodeAs<OtherLayerCode>(), OtherLayerCode::kNone);
  EXPECT_EQ(s.message(), "the first fault");
  // A code of value 0 still makes a failure.
  EXPECT_FALSE(Status::Failure(LayerCode::kDone, "odd").ok());
}

TEST(Status, ASystemRefusalNamesErrnosTextAndKeepsItsValue) {
  const Status s = Status::Error("cannot read DATA", ENOENT);
  EXPECT_TRUE(s.Is(Code::kIOError));
  EXPECT_EQ(s.error(), ENOENT);
  EXPECT_EQ(s.message(), std::string("cannot read DATA: ") + std::strerror(ENOENT));
  EXPECT_EQ(Status::Error("cannot find it").message(), "cannot find it");
  EXPECT_EQ(Status::Error("cannot find it").error(), 0);
}

TEST(Status, CopiesAreDeepAndAPrefixChangesOnlyTheCopy) {
  const Status original = Status::Failure(Code::kCorruption, "line 2: not a number", EINVAL);
  Status copy = original;
  const Status prefixed = copy.WithPrefix("RUN.KVP, ");
  // Clearing `copy` must leave `original` and `prefixed` intact, which holds only if each owns its
  // own state.
  copy = Status::Ok();
  EXPECT_EQ(original.message(), "line 2: not a number");
  EXPECT_EQ(prefixed.message(), "RUN.KVP, line 2: not a number");
  EXPECT_TRUE(prefixed.Is(Code::kCorruption));
  EXPECT_EQ(prefixed.error(), EINVAL);
  EXPECT_TRUE(copy.ok());
  Status moved = std::move(copy);
  EXPECT_TRUE(moved.ok());
  // Assigning a failure over a success checks that the empty state is replaced by a new copy.
  moved = original;
  EXPECT_EQ(moved.message(), original.message());
}

}  // namespace
}  // namespace sys
