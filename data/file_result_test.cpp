#include "data/file_result.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace data {
namespace {

// Each outcome reaches the dialog's result variable as 0, 1 or 2: a failure of the data is a
// failure there too, and so is a failure coded by another layer. A success leaves the variable
// as it was; any failure sets it.
TEST(FileCodeTest, TheResultVariableCarriesZeroOneOrTwo) {
  struct Case {
    const char* name;
    sys::Status result;
    float single;
  };
  const Case cases[] = {
      {"success", sys::Status::Ok(), 0},
      {"the other kind", OtherKind(), 1},
      {"a failure of the file", FileFailure("cannot open file: No such file"), 2},
      {"a failure of the data", DataIncorrect("the unit weight is 0"), 2},
      {"a refusal of the system", sys::Status::Error("cannot read", EIO), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AsSingle(c.result), c.single);
    for (float before : {0.0f, 1.0f, 2.0f}) {
      float variable = before;
      MergeInto(c.result, variable);
      EXPECT_EQ(variable, c.result.ok() ? before : c.single);
    }
  }
  EXPECT_FALSE(DataIncorrect("why").Is(FileCode::kFailure));
  EXPECT_EQ(DataIncorrect("why").message(), "why");
}

}  // namespace
}  // namespace data
