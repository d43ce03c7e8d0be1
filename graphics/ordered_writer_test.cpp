#include "graphics/ordered_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace graphics {
namespace {

using namespace std::chrono_literals;

// Jobs that carry their number; the writes are recorded in the order done.
struct Recorder {
  std::vector<int> jobs;  // per slot, the job in it
  std::vector<int> written;
  std::atomic<int> writing{0};
  bool overlapped = false;  // two writes at once

  sys::Status Write(int slot) {
    if (writing.fetch_add(1) != 0) overlapped = true;
    std::this_thread::sleep_for(100us);
    written.push_back(jobs[static_cast<std::size_t>(slot)]);
    writing.fetch_sub(1);
    return sys::Status::Ok();
  }
};

TEST(OrderedWriterTest, WritesInHandOverOrderThoughJobsFinishOutOfOrder) {
  Recorder r;
  OrderedWriter writer(
      4, 2,
      [&](int slot) {
        // Early jobs of each group of four take longest.
        std::this_thread::sleep_for(std::chrono::milliseconds(4 - r.jobs[slot] % 4));
        return sys::Status::Ok();
      },
      [&](int slot) { return r.Write(slot); });
  r.jobs.resize(static_cast<std::size_t>(writer.Slots()));
  constexpr int kJobs = 40;
  for (int i = 0; i < kJobs; ++i) {
    ASSERT_TRUE(writer.Hand([&](int slot) { r.jobs[static_cast<std::size_t>(slot)] = i; }).ok());
  }
  ASSERT_TRUE(writer.Drain().ok());
  std::vector<int> expected(kJobs);
  for (int i = 0; i < kJobs; ++i) expected[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(r.written, expected);
  EXPECT_FALSE(r.overlapped);
}

// The first failure in hand-over order is the one reported, by a later Hand
// and by Drain, and no job after it is written, wherever it failed.
TEST(OrderedWriterTest, FirstFailureIsReportedAndNothingIsWrittenAfterIt) {
  struct Case {
    const char* what;
    int failPrepare, failWrite;  // job numbers, -1 for none
    int first;                   // the failure reported
  };
  const Case cases[] = {
      {"preparing", 5, -1, 5},
      {"writing", -1, 5, 5},
      {"a later job prepared first", 9, 5, 5},
      {"the first job, which the second waits for", -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recorder r;
    OrderedWriter writer(
        3, 2,
        [&](int slot) {
          const int job = r.jobs[static_cast<std::size_t>(slot)];
          // Job 5 takes long, so that job 9 fails before it.
          if (job == 5) std::this_thread::sleep_for(20ms);
          return job == c.failPrepare ? DeviceFailure("job " + std::to_string(job), "bad")
                                      : sys::Status::Ok();
        },
        [&](int slot) {
          const int job = r.jobs[static_cast<std::size_t>(slot)];
          if (job == c.failWrite) return DeviceFailure("job " + std::to_string(job), "full");
          return r.Write(slot);
        });
    r.jobs.resize(static_cast<std::size_t>(writer.Slots()));
    int handed = 0;
    sys::Status status;
    for (; handed < 40 && status.ok(); ++handed) {
      status = writer.Hand([&](int slot) { r.jobs[static_cast<std::size_t>(slot)] = handed; });
    }
    const std::string expected = "job " + std::to_string(c.first);
    ASSERT_FALSE(status.ok()) << "a Hand reports the failure";
    EXPECT_EQ(status.message().substr(0, expected.size() + 1), expected + ":");
    const sys::Status drained = writer.Drain();
    EXPECT_EQ(drained.message(), status.message());
    std::vector<int> before(static_cast<std::size_t>(c.first));
    for (int i = 0; i < c.first; ++i) before[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(r.written, before);
    if (c.first == 0) {
      EXPECT_EQ(handed, 2) << "the second job is refused";
    }
  }
}

TEST(OrderedWriterTest, DrainWaitsForEveryJob) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> written{0};
  OrderedWriter writer(
      2, 1,
      [&](int) {
        released.wait();
        return sys::Status::Ok();
      },
      [&](int) {
        ++written;
        return sys::Status::Ok();
      });
  ASSERT_TRUE(writer.Hand([](int) {}).ok());
  auto drained = std::async(std::launch::async, [&] { return writer.Drain(); });
  EXPECT_EQ(drained.wait_for(50ms), std::future_status::timeout);
  release.set_value();
  EXPECT_TRUE(drained.get().ok());
  EXPECT_EQ(written, 1);
}

}  // namespace
}  // namespace graphics
