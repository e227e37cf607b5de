#include "terminal/key_queue.h"

std::optional<Key> KeyQueue::Take(ByteSource& source) {
  // Once the source has ended nothing can complete a key begun: it is taken as it stands.
  const DecodedKey decoded = DecodeKey(bytes_, count_, ended_ ? kSequenceWaitMs : quietMs_);
  if (decoded.consumed > 0) {
    Drop(decoded.consumed);
    return decoded.key;
  }
  if (!ended_) Receive(source, decoded.waitMs);
  return std::nullopt;
}

void KeyQueue::Forget() {
  count_ = 0;
  quietMs_ = 0;
}

// With no whole key held, fewer than kMaxSequenceBytes are: there is room.
void KeyQueue::Receive(ByteSource& source, int waitMs) {
  const ByteSource::Arrival arrival = source.Wait(bytes_ + count_, sizeof bytes_ - count_, waitMs);
  switch (arrival.outcome) {
    case ByteSource::Outcome::kBytes:
      count_ += arrival.count;
      quietMs_ = 0;
      break;
    case ByteSource::Outcome::kQuiet:
      quietMs_ = waitMs;
      break;
    case ByteSource::Outcome::kInterrupted:
      quietMs_ = 0;  // the wait starts again in full
      break;
    case ByteSource::Outcome::kEnded:
      ended_ = true;
      break;
  }
}

void KeyQueue::Drop(std::size_t count) {
  count_ -= count;
  for (std::size_t i = 0; i < count_; ++i) bytes_[i] = bytes_[i + count];
}
