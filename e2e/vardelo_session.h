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
class VardeloFixture : public ::testing::Test {
 protected:
  // The work folder with WorkFiles() in it, then VARDELO started there.
  void SetUp() override;
  void TearDown() override;

  // Names of the shipped examples copied into the work folder; none unless
  // a test's fixture says otherwise.
  virtual std::vector<std::string> WorkFiles() const { return {}; }
  // Checks that VARDELO is built, makes the work folder and copies WorkFiles().
  void PrepareWork();
  // Starts VARDELO in the work folder (through `wrapper`, a shell line with
  // VARDELO in it as {}, when given) and waits for the start screen.
  void Start(const std::string& wrapper = "{}");

  void Keys(const std::vector<std::string>& keys) { tmux->SendKeys(keys); }
  void Down(int n);
  bool WaitFor(const std::string& text) { return tmux->WaitFor(text); }
  // Polls until every one of `texts` is on the screen; false when they do not come.
  bool Reach(const std::vector<std::string>& texts);
  // Each value typed, then Tab to the next box; Enter (Continue) after the last.
  void Boxes(const std::vector<std::string>& values);
  // In the file dialog: the name box emptied of "*.KVI", `name` typed, Continue.
  void TypeName(const std::string& name);

  std::string work;
  std::unique_ptr<TmuxSession> tmux;
};

}  // namespace e2e

// Stops the test at a screen that does not come (failed, with the screen as it is).
#define REACH(what, ...) \
  ASSERT_TRUE(Reach({__VA_ARGS__})) << "waiting for " what "\n" << tmux->Capture()
