// A burst of 1,000 keys already waiting (a paste, a held key) through the
// real terminal driver on a pseudo-terminal: the time to handle them and the
// bytes written to the terminal, drawing once per burst as the driver does,
// and drawing after every key as it did before (EveryKey).
// bench-links: kv_forms

#include <benchmark/benchmark.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "forms/application.h"
#include "forms/terminal_driver.h"

namespace {

constexpr int kKeys = 1000;

// The driver as it was: nothing ever counts as waiting, so every key is drawn.
class EveryKeyDriver : public forms::TerminalDriver {
 public:
  bool InputPending() override { return false; }
};

// Standard input and output on a pseudo-terminal of 80 x 25 for the run,
// with a thread that reads (and counts) everything written to it.
struct Pty {
  int master = -1, savedIn = -1, savedOut = -1;
  std::atomic<long long> bytes{0};
  std::atomic<bool> stop{false};
  std::thread drain;

  bool Open() {
    int slave = -1;
    winsize ws{25, 80, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return false;
    savedIn = dup(STDIN_FILENO);
    savedOut = dup(STDOUT_FILENO);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    setenv("TERM", "xterm-256color", 1);
    drain = std::thread([this] {
      char buffer[65536];
      while (!stop) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes += n;
      }
    });
    return true;
  }
  ~Pty() {
    if (master < 0) return;
    dup2(savedIn, STDIN_FILENO);
    dup2(savedOut, STDOUT_FILENO);
    stop = true;
    close(master);
    if (drain.joinable()) drain.join();
  }
  long long Settled() {
    long long last = -1;
    while (bytes != last) {
      last = bytes;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
  }
};

template <typename DriverType>
void BM_ThousandQueuedKeys(benchmark::State& state) {
  Pty pty;
  if (!pty.Open()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  {
    DriverType terminal;
    std::string error;
    if (!terminal.Open(&error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    forms::Application app(terminal);
    app.Register("Form", [](forms::Application&) {
      return std::make_unique<forms::Window>(forms::WindowDesign{
          "Form", "KEYS", 1, 1, 10, 78, {forms::TextBox("Text1", 1, 2, 3, 70)}});
    });
    app.Start("Form");
    app.Render();
    pty.Settled();
    const long long before = pty.bytes;
    int round = 0;
    for (auto _ : state) {
      // Other digits each round, so that the screen at the end differs too.
      std::string keys;
      for (int i = 0; i < kKeys; ++i) keys += static_cast<char>('0' + (i + round) % 10);
      ++round;
      forms::Control& box = (*app.Active())("Text1");
      box.SetText("");
      if (write(pty.master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        state.SkipWithError("cannot queue the keys");
        break;
      }
      while (box.Text().size() < keys.size() && app.Step()) {
      }
      app.Render();  // the last key on the screen in both ways
    }
    state.counters["output_bytes"] = benchmark::Counter(
        static_cast<double>(pty.Settled() - before) / static_cast<double>(state.iterations()));
  }
}

BENCHMARK(BM_ThousandQueuedKeys<forms::TerminalDriver>)
    ->Name("BM_ThousandQueuedKeys/DrawOncePerBurst")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandQueuedKeys<EveryKeyDriver>)
    ->Name("BM_ThousandQueuedKeys/EveryKey")
    ->Unit(benchmark::kMillisecond);

}  // namespace
