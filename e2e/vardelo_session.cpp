#include "e2e/vardelo_session.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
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
  ASSERT_EQ(access(Program().c_str(), X_OK), 0) << "build the vardelo program first";
  work = MakeTempDir();
  ASSERT_FALSE(work.empty());
  for (const std::string& f : WorkFiles()) fs::copy_file(kExamples + f, work + "/" + f);
}

void VardeloFixture::Start(const std::string& wrapper) {
  std::string command = wrapper;
  command.replace(command.find("{}"), 2, "LANG=C.UTF-8 SHELL=/bin/sh " + Program());
  tmux = std::make_unique<TmuxSession>(command, work);
  ASSERT_TRUE(tmux->Started());
  ASSERT_TRUE(tmux->WaitFor("INTERACTIVE DATA PROGRAM")) << tmux->Capture();
}

void VardeloFixture::Down(int n) {
  for (int i = 0; i < n; ++i) Keys({"Down"});
}

bool VardeloFixture::Reach(const std::vector<std::string>& texts) {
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

std::string VardeloFixture::RowOf(const std::string& label) {
  std::istringstream in(tmux->Capture());
  for (std::string row; std::getline(in, row);)
    if (row.find(label) != std::string::npos) return row;
  return {};
}

bool VardeloFixture::Gone(const std::string& text) {
  for (int i = 0; i < 100; ++i) {
    if (tmux->Capture().find(text) == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

void VardeloFixture::OpenExisting(const std::string& name) {
  Down(1);
  Keys({"Enter"});  // Edit Existing Data File
  REACH("the open dialog", " OPEN ", "File Name:");
  TypeName(name);
}

void VardeloFixture::ToFirstMaterialCurve() {
  Down(2);
  Keys({"Enter"});
  REACH("NTMaterial", "NUMBER OF COMPRESSIBLE FOUNDATION AND DREDGED FILL MATERIALS");
  Keys({"Enter"});
  REACH("Maproper", "MATERIAL No.1", "Specific Gravity of Solids:");
  Keys({"Enter"});
  REACH("Properti", "MATERIAL No.1", "Permea-");
}

void VardeloFixture::Quit() {
  Keys({"Escape"});
  REACH("the quit question", "Are you sure you want to quit?.");
  Keys({"Enter"});
  int status = -1;
  EXPECT_TRUE(tmux->WaitForExit(&status));
  EXPECT_EQ(status, 0);
}

}  // namespace e2e
