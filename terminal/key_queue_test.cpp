#include "terminal/key_queue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string esc = "\x1b";
const std::string eAcute = "\xc3\xa9";
const std::string euro = "\xe2\x82\xac";
const std::string emoji = "\xf0\x9f\x98\x80";

// Bytes as a source delivers them: each chunk, then gapMs of quiet before the next.
struct Chunk {
  std::string bytes;
  int gapMs = 0;
};

// How the source behaves once every chunk is out.
enum class AfterLastChunk {
  kStaysQuiet,  // a web page: no end of input, only quiet
  kEnds,        // a pipe or a terminal gone away
};

// Plays chunks on a clock of its own. A chunk that does not fit the room it is given comes
// over several waits, its rest at once. Asked to wait for ever with nothing left to give,
// it notes that the queue is idle instead.
class ScriptedSource : public ByteSource {
 public:
  ScriptedSource(std::vector<Chunk> chunks, AfterLastChunk after, bool interruptEachWait)
      : chunks_(std::move(chunks)), after_(after), interruptEachWait_(interruptEachWait) {}

  Arrival Wait(unsigned char* into, std::size_t room, int waitMs) override {
    EXPECT_GT(room, 0u);
    waits.push_back(waitMs);
    if (interruptEachWait_) {
      interrupted_ = !interrupted_;
      if (interrupted_) return {Outcome::kInterrupted};
    }
    if (left_.empty() && next_ < chunks_.size()) {
      const int gapMs = next_ == 0 ? 0 : chunks_[next_ - 1].gapMs;
      const int dueInMs = gapMs - sinceLastChunkMs_;
      if (waitMs != kNoTimeout && dueInMs >= waitMs) return Quiet(waitMs);
      nowMs += dueInMs;
      sinceLastChunkMs_ = 0;
      left_ = chunks_[next_++].bytes;
    }
    if (!left_.empty()) return Give(into, room);
    if (after_ == AfterLastChunk::kEnds) return {Outcome::kEnded};
    if (waitMs != kNoTimeout) return Quiet(waitMs);
    idle = true;
    return {Outcome::kQuiet};
  }

  int nowMs = 0;
  bool idle = false;
  std::vector<int> waits;  // the waitMs of each wait asked for

 private:
  Arrival Quiet(int waitMs) {
    nowMs += waitMs;
    sinceLastChunkMs_ += waitMs;
    return {Outcome::kQuiet};
  }
  Arrival Give(unsigned char* into, std::size_t room) {
    const std::size_t count = left_.size() < room ? left_.size() : room;
    std::memcpy(into, left_.data(), count);
    left_.erase(0, count);
    return {Outcome::kBytes, count};
  }

  std::vector<Chunk> chunks_;
  AfterLastChunk after_;
  bool interruptEachWait_;
  bool interrupted_ = false;
  std::size_t next_ = 0;
  std::string left_;
  int sinceLastChunkMs_ = 0;
};

struct Played {
  std::string keys;   // characters as themselves, keys without a character as '#'
  int lastKeyMs = 0;  // when the last key came out
};

// Takes keys until the queue has nothing more to give: the source has ended and every byte
// is taken, or the queue waits for ever on a source with nothing left.
Played Play(ScriptedSource& source) {
  KeyQueue queue;
  Played played;
  for (int takes = 0; takes < 100000 && !source.idle && !queue.Finished(); ++takes) {
    if (const std::optional<Key> key = queue.Take(source)) {
      played.keys += key->hasChar ? key->ch : '#';
      played.lastKeyMs = source.nowMs;
    }
  }
  EXPECT_TRUE(source.idle || queue.Finished()) << "the queue never stopped asking";
  return played;
}

std::string KeysFrom(std::vector<Chunk> chunks, AfterLastChunk after,
                     bool interruptEachWait = false) {
  ScriptedSource source(std::move(chunks), after, interruptEachWait);
  return Play(source).keys;
}

// Several keys of many bytes and plain keys in one chunk: each key's bytes must leave the
// queue whole, and the rest move down by just as many.
const struct {
  std::string bytes;
  std::string keys;
} kStreams[] = {
    {esc + "[Aq" + esc + "[15~12" + esc + "OP\r", "#q#12#\r"},  // Up, q, F5, 1, 2, F1, Enter
    {"1" + euro + "2" + esc + "[1;5Cx" + emoji + "y", "1?2#x?y"},
    {esc + "[[A9" + esc + "[24;2~0", "#9#0"},  // Linux console F1, 9, Shift-F12, 0
    {"12" + esc + "[D3\r", "12#3\r"},          // an arrow inside a number
    {esc + esc + "[Ba", esc + "#a"},           // Escape, then Down, then a
    {"ab" + esc + "cd", "ab" + esc + "cd"},    // Escape, however soon c follows
    {eAcute + eAcute + "z" + esc + "[5~", "??z#"},
    {esc + "[1\r" + esc + "OB", "#\r#"},  // a CSI broken by Enter, then Down
    {"\x03" + esc + "[C\x7f", "\x03#\x7f"},
};

// Every way of cutting `bytes` into chunks, each with a quiet of gapMs after it.
std::vector<std::vector<Chunk>> EveryCutting(const std::string& bytes, int gapMs) {
  std::vector<std::vector<Chunk>> cuttings;
  const std::size_t cuts = bytes.size() - 1;
  for (unsigned long mask = 0; mask < (1ul << cuts); ++mask) {
    std::vector<Chunk> chunks{{std::string(1, bytes[0]), gapMs}};
    for (std::size_t i = 1; i < bytes.size(); ++i) {
      if (mask & (1ul << (i - 1)))
        chunks.push_back({std::string(1, bytes[i]), gapMs});
      else
        chunks.back().bytes += bytes[i];
    }
    cuttings.push_back(std::move(chunks));
  }
  return cuttings;
}

std::string Describe(const std::vector<Chunk>& chunks) {
  std::string text;
  for (const Chunk& chunk : chunks) {
    for (char ch : chunk.bytes) text += ch == '\x1b' ? std::string("ESC") : std::string(1, ch);
    text += " | ";
  }
  return text;
}

TEST(KeyQueue, KeysComeOutTheSameHoweverTheBytesAreCut) {
  for (const auto& stream : kStreams) {
    ASSERT_LE(stream.bytes.size(), 17u) << "every cutting of a longer one takes too long";
    for (const auto& chunks : EveryCutting(stream.bytes, 0)) {
      for (const AfterLastChunk after : {AfterLastChunk::kStaysQuiet, AfterLastChunk::kEnds}) {
        ASSERT_EQ(KeysFrom(chunks, after), stream.keys) << Describe(chunks);
      }
      ASSERT_EQ(KeysFrom(chunks, AfterLastChunk::kStaysQuiet, true), stream.keys)
          << "every wait interrupted first: " << Describe(chunks);
    }
  }
}

TEST(KeyQueue, KeysStayWholeOverASlowLink) {
  // A gap past the escape wait but well within the wait for the rest of a sequence.
  constexpr int kSlowLinkGapMs = 200;
  for (const auto& stream : kStreams) {
    const std::string& bytes = stream.bytes;
    for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
      // Only the escape wait parts ESC from a '[' or 'O' that comes late.
      if (bytes[cut - 1] == '\x1b' && (bytes[cut] == '[' || bytes[cut] == 'O')) continue;
      const std::vector<Chunk> chunks{{bytes.substr(0, cut), kSlowLinkGapMs}, {bytes.substr(cut)}};
      EXPECT_EQ(KeysFrom(chunks, AfterLastChunk::kStaysQuiet), stream.keys) << Describe(chunks);
    }
    std::vector<Chunk> byteByByte;
    for (char byte : bytes) byteByByte.push_back({std::string(1, byte), kEscapeWaitMs - 1});
    EXPECT_EQ(KeysFrom(byteByByte, AfterLastChunk::kStaysQuiet), stream.keys) << "byte by byte";
  }
}

TEST(KeyQueue, AKeyCutShortIsTakenAsItStandsOnceTheSourceHasBeenQuietLongEnough) {
  const struct {
    const char* name;
    std::vector<Chunk> chunks;
    std::string keys;
    int lastKeyMs;
  } cases[] = {
      {"lone ESC: Escape after the short wait", {{esc}}, esc, kEscapeWaitMs},
      {"ESC [ alone: one key after the long wait", {{esc + "["}}, "#", kSequenceWaitMs},
      {"ESC O alone", {{esc + "O"}}, "#", kSequenceWaitMs},
      {"ESC [ 1 ; alone", {{esc + "[1;"}}, "#", kSequenceWaitMs},
      {"keys, then ESC [ alone", {{"ab" + esc + "["}}, "ab#", kSequenceWaitMs},
      {"ESC [, then A just in time: Up",
       {{esc + "[", kSequenceWaitMs - 1}, {"A"}},
       "#",
       kSequenceWaitMs - 1},
      {"ESC [, then A too late: a key, then A",
       {{esc + "[", kSequenceWaitMs}, {"A"}},
       "#A",
       kSequenceWaitMs},
      {"ESC [ twice, both too late", {{esc + "[", 1500}, {esc + "["}}, "##", 2500},
      {"ESC, then [A after the short wait", {{esc, kEscapeWaitMs}, {"[A"}}, esc + "[A", 50},
      {"euro sign cut, the rest in time", {{euro.substr(0, 2), 900}, {euro.substr(2)}}, "?", 900},
      {"euro sign cut, the rest too late",
       {{euro.substr(0, 2), 1500}, {euro.substr(2)}},
       "??",
       1500},
  };
  for (const auto& c : cases) {
    ScriptedSource source(c.chunks, AfterLastChunk::kStaysQuiet, false);
    const Played played = Play(source);
    EXPECT_EQ(played.keys, c.keys) << c.name;
    EXPECT_EQ(played.lastKeyMs, c.lastKeyMs) << c.name;
  }
}

TEST(KeyQueue, AsksTheSourceToWaitAsLongAsTheKeyBegunNeeds) {
  const struct {
    const char* name;
    std::string bytes;
    std::vector<int> waits;
  } cases[] = {
      {"a letter", "q", {kNoTimeout, kNoTimeout}},
      {"lone ESC", esc, {kNoTimeout, kEscapeWaitMs, kNoTimeout}},
      {"ESC [", esc + "[", {kNoTimeout, kSequenceWaitMs, kNoTimeout}},
      {"UTF-8 cut", euro.substr(0, 1), {kNoTimeout, kSequenceWaitMs, kNoTimeout}},
  };
  for (const auto& c : cases) {
    ScriptedSource source({{c.bytes}}, AfterLastChunk::kStaysQuiet, false);
    Play(source);
    EXPECT_EQ(source.waits, c.waits) << c.name;
  }
}

TEST(KeyQueue, AtTheEndOfInputAKeyCutShortIsTakenAtOnce) {
  const struct {
    const char* name;
    std::string bytes;
    std::string keys;
  } cases[] = {
      {"lone ESC", esc, esc},
      {"ESC [", "1" + esc + "[", "1#"},
      {"Linux console F1 cut", esc + "[[", "#"},
      {"euro sign cut", euro.substr(0, 2), "?"},
  };
  for (const auto& c : cases) {
    ScriptedSource source({{c.bytes}}, AfterLastChunk::kEnds, false);
    const Played played = Play(source);
    EXPECT_EQ(played.keys, c.keys) << c.name;
    EXPECT_EQ(source.nowMs, 0) << c.name << ": no wait after the end";
  }
}

TEST(KeyQueue, APasteLongerThanTheQueueComesOutWhole) {
  std::string bytes;
  std::string keys;
  for (int i = 0; i < 40; ++i) {
    bytes += "7" + esc + "[24;2~" + euro;
    keys += "7#?";
  }
  ASSERT_GT(bytes.size(), 4 * kMaxSequenceBytes);
  EXPECT_EQ(KeysFrom({{bytes}}, AfterLastChunk::kStaysQuiet), keys);
  EXPECT_EQ(KeysFrom({{bytes}}, AfterLastChunk::kEnds), keys);
}

// Bytes given to a queue that then forgets them: only what comes after makes keys.
class ForgottenSource : public ByteSource {
 public:
  explicit ForgottenSource(std::string bytes) : bytes_(std::move(bytes)) {}
  Arrival Wait(unsigned char* into, std::size_t room, int) override {
    const std::size_t count = bytes_.size() < room ? bytes_.size() : room;
    std::memcpy(into, bytes_.data(), count);
    bytes_.erase(0, count);
    return count > 0 ? Arrival{Outcome::kBytes, count} : Arrival{Outcome::kEnded};
  }

 private:
  std::string bytes_;
};

TEST(KeyQueue, ForgottenBytesMakeNoKeyNorPartOfOne) {
  KeyQueue queue;
  ForgottenSource typedAhead("ab" + esc + "[");
  EXPECT_FALSE(queue.Take(typedAhead).has_value());  // the bytes come in
  EXPECT_EQ(queue.Take(typedAhead)->ch, 'a');
  queue.Forget();  // b and the ESC [ begun go
  ForgottenSource after("A");
  std::string keys;
  while (!queue.Finished())
    if (const std::optional<Key> key = queue.Take(after)) keys += key->hasChar ? key->ch : '#';
  EXPECT_EQ(keys, "A");
}

}  // namespace
