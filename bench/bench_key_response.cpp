// A key typed into VARDELO and into `vim -u NONE`, each a child on its own
// pseudo-terminal of 80 x 25, one key at a time and the two interleaved: the
// time from writing the key to the end of the child's answer on the terminal
// (median over the keys), and the child's processor time per key from
// /proc/PID/stat. The keys alternate a letter and Backspace, in VARDELO's
// file name box and in vim's insert mode, so every key changes the screen.
// bench-links:

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// After the first byte of an answer, this long without another ends it.
constexpr int kQuietMs = 3;
// An answer that has not begun after this long counts as none.
constexpr int kAnswerMs = 1000;

std::string BuildDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

// A program on a pseudo-terminal of its own.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::string& dir) {
    winsize ws{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool Started() const { return pid_ > 0; }

  // Reads until `text` has come (true) or `ms` passed.
  bool WaitFor(const std::string& text, int ms = 5000) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (seen_.find(text) != std::string::npos) return true;
      ReadSome(10);
    }
    return seen_.find(text) != std::string::npos;
  }
  void Send(const std::string& bytes) {
    seen_.clear();
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }
  // Writes `key` and reads the answer; the seconds from the write to its last byte, or -1
  // when none came.
  double Key(const std::string& key) {
    Drain();
    const auto start = Clock::now();
    Send(key);
    if (!ReadSome(kAnswerMs)) return -1;
    auto last = Clock::now();
    while (ReadSome(kQuietMs)) last = Clock::now();
    return std::chrono::duration<double>(last - start).count();
  }
  // The child's user and system time so far, in seconds.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
      if (i == 14) utime = std::stoll(field);
      if (i == 15) stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  bool ReadSome(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    char buffer[65536];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen_.append(buffer, static_cast<size_t>(n));
    return true;
  }
  void Drain() {
    while (ReadSome(0)) {
    }
  }
  pid_t pid_ = -1;
  int master_ = -1;
  std::string seen_;
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_KeyAgainstVim(benchmark::State& state) {
  // VARDELO=PATH compares another build's program.
  const char* other = std::getenv("VARDELO");
  const std::string vardeloPath = other ? other : BuildDir() + "/vardelo";
  char folder[] = "/tmp/kv-keys-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string dir = folder;
  {
    Child vardelo({vardeloPath}, dir);
    Child vim({"/usr/bin/vim", "-u", "NONE", "-i", "NONE", "-n"}, dir);
    if (!vardelo.Started() || !vardelo.WaitFor("INTERACTIVE DATA PROGRAM")) {
      state.SkipWithError("VARDELO did not start");
      return;
    }
    vardelo.Send("\x1b[B");
    vardelo.WaitFor("Edit Existing", 300);
    vardelo.Send("\r");
    if (!vardelo.WaitFor("File Name:")) {
      state.SkipWithError("VARDELO's open dialog did not come");
      return;
    }
    if (!vim.Started() || !vim.WaitFor("~")) {
      state.SkipWithError("vim did not start");
      return;
    }
    vim.Key("i");
    // The dialog's name box holds "*.KVI": emptied first.
    for (int i = 0; i < 5; ++i) vardelo.Key("\x7f");

    std::vector<double> vardeloTimes, vimTimes;
    const double vardeloCpu0 = vardelo.CpuSeconds(), vimCpu0 = vim.CpuSeconds();
    long long keys = 0, unanswered = 0;
    for (auto _ : state) {
      const std::string key = keys % 2 == 0 ? std::string(1, static_cast<char>('a' + keys / 2 % 26))
                                            : std::string("\x7f");
      ++keys;
      const double a = vardelo.Key(key);
      const double b = vim.Key(key);
      if (a < 0 || b < 0) ++unanswered;
      if (a >= 0) vardeloTimes.push_back(a);
      if (b >= 0) vimTimes.push_back(b);
    }
    const double n = static_cast<double>(keys);
    const double vardeloCpu = (vardelo.CpuSeconds() - vardeloCpu0) / n * 1e3;
    const double vimCpu = (vim.CpuSeconds() - vimCpu0) / n * 1e3;
    const double vardeloMs = Median(vardeloTimes) * 1e3, vimMs = Median(vimTimes) * 1e3;
    state.counters["vardelo_answer_ms"] = vardeloMs;
    state.counters["vim_answer_ms"] = vimMs;
    state.counters["answer_ratio"] = vimMs > 0 ? vardeloMs / vimMs : 0;
    state.counters["vardelo_cpu_ms"] = vardeloCpu;
    state.counters["vim_cpu_ms"] = vimCpu;
    state.counters["cpu_ratio"] = vimCpu > 0 ? vardeloCpu / vimCpu : 0;
    state.counters["unanswered"] = static_cast<double>(unanswered);
  }
  std::filesystem::remove_all(dir);
}

// Enough keys that the clock ticks of /proc count to about a per cent.
BENCHMARK(BM_KeyAgainstVim)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
