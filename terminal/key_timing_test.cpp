// The back end's waits for the rest of a key, with real pauses between the bytes of a pipe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "console/console.h"
#include "terminal/terminal_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class KeyTimingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetConsole();
    ASSERT_EQ(pipe(input_), 0);
    ASSERT_EQ(pipe(output_), 0);
    backend_.emplace(input_[0], output_[1]);
    backend_->Start();
  }
  void TearDown() override {
    if (writer_.joinable()) writer_.join();
    backend_.reset();
    for (int fd : {input_[0], input_[1], output_[0], output_[1]}) close(fd);
  }
  void Send(const std::string& bytes) {
    ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Sends first, then after `gap` the rest, while the test waits for keys.
  void SendWithGap(const std::string& first, milliseconds gap, const std::string& rest) {
    Send(first);
    writer_ = std::thread([this, gap, rest] {
      std::this_thread::sleep_for(gap);
      Send(rest);
    });
  }
  // A key's character, '#' for a key without one.
  char NextKey() {
    const Key key = backend_->NextKey();
    return key.hasChar ? key.ch : '#';
  }

  int input_[2] = {-1, -1};
  int output_[2] = {-1, -1};
  std::optional<TerminalBackend> backend_;
  std::thread writer_;
};

TEST_F(KeyTimingTest, SequenceSplitBySlowLinkStaysOneKey) {
  SendWithGap("\x1b[", milliseconds(200), "D3");  // Left, then 3
  EXPECT_EQ(NextKey(), '#');
  EXPECT_EQ(NextKey(), '3');
}

TEST_F(KeyTimingTest, EscapeGluedToTheNextKeyIsEscapeThenThatKey) {
  Send(
      "\x1b"
      "34");
  const auto start = Clock::now();
  EXPECT_EQ(NextKey(), '\x1b');
  EXPECT_LT(Clock::now() - start, milliseconds(kEscapeWaitMs));  // no wait: 3 ends it
  EXPECT_EQ(NextKey(), '3');
  EXPECT_EQ(NextKey(), '4');
}

TEST_F(KeyTimingTest, CutSequenceIsAKeyOnlyAfterTheLongWait) {
  Send("\x1b[");
  const auto start = Clock::now();
  EXPECT_EQ(NextKey(), '#');
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, milliseconds(kSequenceWaitMs));
  EXPECT_LT(waited, milliseconds(3 * kSequenceWaitMs));
}

TEST_F(KeyTimingTest, LoneEscapeIsEscapeAfterTheShortWait) {
  Send("\x1b");
  const auto start = Clock::now();
  EXPECT_EQ(NextKey(), '\x1b');
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, milliseconds(kEscapeWaitMs));
  EXPECT_LT(waited, milliseconds(kSequenceWaitMs / 2));
}

}  // namespace
