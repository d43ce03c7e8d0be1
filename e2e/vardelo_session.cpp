/*
 * Sets up, drives and clears away one terminal session per test. A fatal assertion only returns
 * from the function it stands in, so SetUp checks HasFatalFailure between PrepareWork and Start.
 * The key helpers work through tmux, which stays null until Start has made it.
 */
#include "e2e/vardelo_session.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

void VardeloFixture::SetUp() {
  PrepareWork();
  if (HasFatalFailure()) return;
  Start();
}

void VardeloFixture::TearDown() {
  tmux.reset();
  std::error_code ec;
  fs::remove_all(work, ec);
}

void VardeloFixture::PrepareWork() {
  ASSERT_EQ(access(kVardelo.c_str(), X_OK), 0) << "build the vardelo program first";
  work = MakeTempDir();
  ASSERT_FALSE(work.empty());
  for (const std::string& f : WorkFiles()) fs::copy_file(kExamples + f, work + "/" + f);
}

void VardeloFixture::Start(const std::string& wrapper) {
  std::string command = wrapper;
  // A wrapper without {} would make find return npos and replace throw. The variables stand right
  // before the program, so "NO_COLOR=1 {}" just becomes a longer list of assignments.
  command.replace(command.find("{}"), 2, "LANG=C.UTF-8 SHELL=/bin/sh " + kVardelo);
  tmux = std::make_unique<TmuxSession>(command, work);
  ASSERT_TRUE(tmux->Started());
  ASSERT_TRUE(tmux->WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
}

void VardeloFixture::Down(int n) {
  for (int i = 0; i < n; ++i) Keys({"Down"});
}

bool VardeloFixture::Reach(const std::vector<std::string>& texts) {
  // 200 polls 50 ms apart, so at least ten seconds; the texts must all show in one and the same
  // capture.
  for (int i = 0; i < 200; ++i) {
    std::string screen = tmux->Capture();
    bool all = true;
    for (const std::string& t : texts) all = all && screen.find(t) != std::string::npos;
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void VardeloFixture::Boxes(const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) Keys({"Tab"});
    tmux->Type(values[i]);
  }
  Keys({"Enter"});
}

void VardeloFixture::TypeName(const std::string& name) {
  Keys({"BSpace", "BSpace", "BSpace", "BSpace", "BSpace"});
  tmux->Type(name);
  Keys({"Enter"});
}

}  // namespace e2e
