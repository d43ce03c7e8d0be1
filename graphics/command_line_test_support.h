#pragma once
// A command line as main() gets it, for the tests of the option takers.

#include <string>
#include <vector>

namespace graphics::testing {

// "sketran" and `args` as argc and a null-ended argv that a taker may
// rearrange; `Left` is what the program sees afterwards.
class CommandLine {
 public:
  explicit CommandLine(const std::vector<std::string>& args) : storage_(args) {
    storage_.insert(storage_.begin(), "sketran");
    for (auto& s : storage_) argv_.push_back(s.data());
    argv_.push_back(nullptr);
    argc = static_cast<int>(storage_.size());
  }
  char** argv() { return argv_.data(); }
  std::vector<std::string> Left() const { return {argv_.begin() + 1, argv_.begin() + argc}; }
  bool Terminated() const { return argv_[argc] == nullptr; }

  int argc;

 private:
  std::vector<std::string> storage_;
  std::vector<char*> argv_;
};

}  // namespace graphics::testing
