#pragma once
// The fixture the VARDELO end-to-end tests share: a fresh work folder with
// the files a test needs, VARDELO started in it in tmux (80 x 25) up to its
// start screen, and the keys every screen of the program takes.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/tmux_session.h"

namespace e2e {

inline const std::string kVardelo = std::string(KV_BINARY_DIR) + "/vardelo";
inline const std::string kExamples = std::string(KV_SOURCE_DIR) + "/examples/";
// What VARDELO shows for a screen this build has not got.
inline const char* const kNotAvailable = "This part of VARDELO is not available yet.";

enum class Reached { kYes, kNotBuilt, kTimeout };

class VardeloFixture : public ::testing::Test {
 protected:
  // The work folder with WorkFiles() in it, then VARDELO started there.
  void SetUp() override;
  void TearDown() override;

  // Names of the shipped examples copied into the work folder; none unless
  // a test's fixture says otherwise.
  virtual std::vector<std::string> WorkFiles() const { return {}; }
  // The program started: the build's VARDELO unless a test says otherwise.
  virtual std::string Program() const { return kVardelo; }
  // Checks that VARDELO is built, makes the work folder and copies WorkFiles().
  void PrepareWork();
  // Starts VARDELO in the work folder (through `wrapper`, a shell line with
  // VARDELO in it as {}, when given) and waits for the start screen.
  void Start(const std::string& wrapper = "{}");

  void Keys(const std::vector<std::string>& keys) { tmux->SendKeys(keys); }
  void Down(int n);
  bool WaitFor(const std::string& text) { return tmux->WaitFor(text); }
  // Polls until every one of `texts` is on the screen, or VARDELO says the
  // screen it was asked for is not part of this build.
  Reached Reach(const std::vector<std::string>& texts);
  // Each value typed, then Tab to the next box; Enter (Continue) after the last.
  void Boxes(const std::vector<std::string>& values);
  // In the file dialog: the name box emptied of "*.KVI", `name` typed, Continue.
  void TypeName(const std::string& name);

  std::string work;
  std::unique_ptr<TmuxSession> tmux;
};

}  // namespace e2e

// Stops the test at a screen this build has not got (skipped, with its name)
// or one that does not come (failed, with the screen as it is).
#define REACH(what, ...)                                                                \
  do {                                                                                  \
    ::e2e::Reached r = Reach({__VA_ARGS__});                                            \
    if (r == ::e2e::Reached::kNotBuilt) GTEST_SKIP() << "this build has not got " what; \
    ASSERT_EQ(r, ::e2e::Reached::kYes) << "waiting for " what "\n" << tmux->Capture();  \
  } while (0)
