#pragma once
// A VARDELO for tests: the screens on the virtual driver, a command
// interpreter whose output goes to a file and whose shell ends at once, and a
// fresh working folder as the current directory.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/problem_data.h"
#include "forms/application.h"
#include "forms/virtual_driver.h"
#include "screens/app_context.h"
#include "screens/vardelo_app.h"
#include "system/command_interpreter.h"

namespace screens {

// Keeps every screen presented, so a test can ask what was shown on the way.
class RecordingDriver : public forms::VirtualDriver {
 public:
  void Present(const forms::ScreenBuffer& screen) override {
    VirtualDriver::Present(screen);
    shown_.push_back(Text());
  }
  // Every screen presented, first to last.
  const std::vector<std::string>& Shown() const { return shown_; }
  bool EverShowed(const std::string& text) const {
    return std::any_of(shown_.begin(), shown_.end(),
                       [&](const std::string& s) { return s.find(text) != std::string::npos; });
  }

 private:
  std::vector<std::string> shown_;
};

// An empty problem for the tests of a screen's layout alone: its design binds
// the boxes to it, and nothing is stored.
inline data::ProblemData& LayoutProblem() {
  static auto* problem = new data::ProblemData();
  return *problem;
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ExampleFile(const std::string& name) {
  return ReadAll(std::string(KV_SOURCE_DIR) + "/examples/" + name);
}

// One VARDELO run: its own driver, application, problem and working folder
// (the current directory while it exists).
struct Harness {
  Harness() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "kv-screens-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = fs::canonical(pattern).string();
    fs::current_path(dir);
    outputPath = dir + ".out";
    sys::InterpreterOptions options;
    options.inputFd = open("/dev/null", O_RDONLY);
    options.outputFd = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    options.errorFd = options.outputFd;
    options.encoding = sys::TerminalEncoding::kUtf8;
    fds = {options.inputFd, options.outputFd};
    interpreter = std::make_unique<sys::CommandInterpreter>(&handover, options);
    ctx = std::make_unique<AppContext>(app, *pd, *interpreter);
    RegisterVardeloScreens(*ctx);
  }
  ~Harness() {
    interpreter.reset();
    for (int fd : fds) close(fd);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::remove(outputPath, ec);
  }

  std::string dir, outputPath;
  RecordingDriver driver;
  forms::Application app{driver};
  std::unique_ptr<data::ProblemData> pd = std::make_unique<data::ProblemData>();
  sys::CallbackHandover handover{[this] { driver.Suspend(); }, {}};
  std::unique_ptr<sys::CommandInterpreter> interpreter;
  std::unique_ptr<AppContext> ctx;
  std::vector<int> fds;
};

class VardeloFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    oldDir_ = std::filesystem::current_path();
    setenv("SHELL", "/bin/true", 1);
    Fresh();
  }
  void TearDown() override {
    EndRun();
    std::filesystem::current_path(oldDir_);
  }
  // Starts over with a new program run (for tables of cases).
  void Fresh() {
    EndRun();
    h_ = std::make_unique<Harness>();
  }

  RecordingDriver& driver() { return h_->driver; }
  forms::Application& app() { return h_->app; }
  data::ProblemData& pd() { return *h_->pd; }
  AppContext& ctx() { return *h_->ctx; }
  const std::string& dir() const { return h_->dir; }

  // Shows `first` and runs the scripted keys until they are used up.
  void Run(const std::string& first) {
    app().Start(first);
    while (app().Step()) {
    }
  }
  void Copy(const std::string& example, const std::string& as) {
    WriteAll(dir() + "/" + as, ExampleFile(example));
  }
  std::string Active() { return app().Active() ? app().Active()->Name() : "(none)"; }
  forms::Window& Win() { return *app().Active(); }
  // What the command interpreter printed.
  std::string Output() const { return ReadAll(h_->outputPath); }
  // Keys that empty the name box of its "*.KVI".
  void ClearNameBox() {
    for (int i = 0; i < 5; ++i) driver().Press(forms::kKeyBackspace);
  }
  void Down(int n) {
    for (int i = 0; i < n; ++i) driver().Press(forms::kKeyDown);
  }
  void Enter() { driver().Press(forms::kKeyEnter); }
  // After the script has run out: one key straight to the active window, and
  // what it asks for next (a window change is not carried out).
  forms::Next Key(int code) { return Win().HandleKey(forms::NamedKey(code)); }
  forms::Next Keys(const std::string& text) {
    forms::Next last;
    for (char c : text) last = Win().HandleKey(forms::KeyForChar(static_cast<unsigned char>(c)));
    return last;
  }

 private:
  // Every screen a run asked for must be one VARDELO registers.
  void EndRun() {
    if (h_) {
      EXPECT_TRUE(h_->app.Unknown().empty()) << "asked for " << h_->app.Unknown().front();
    }
    h_.reset();
  }

  std::unique_ptr<Harness> h_;
  std::filesystem::path oldDir_;
};

// A plain window in place of a screen, for a test that ends where that screen begins.
inline std::unique_ptr<forms::Window> StandIn(const std::string& name) {
  return std::make_unique<forms::Window>(forms::WindowDesign{
      name, name, 2, 2, 10, 40, {forms::Button("Command1", 2, 2, 3, 12, "&Continue").Default()}});
}

}  // namespace screens
