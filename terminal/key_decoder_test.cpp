#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNoChar = -1;    // expected: a key without a character
constexpr int kNeedMore = -2;  // expected: nothing decoded yet

struct Case {
  const char* name;
  std::string bytes;
  bool timedOut;
  std::size_t consumed;
  int key;  // the character, kNoChar or kNeedMore
};

DecodedKey Decode(const std::string& bytes, bool timedOut) {
  return DecodeKey(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), timedOut);
}

TEST(KeyDecoder, DecodesTheFirstKey) {
  const std::string esc = "\x1b";
  const Case cases[] = {
      {"letter", "q", false, 1, 'q'},
      {"letter before more", "dq", false, 1, 'd'},
      {"digit", "1", false, 1, '1'},
      {"Enter as CR", "\r", false, 1, '\r'},
      {"Enter as LF", "\n", false, 1, '\n'},
      {"Backspace as DEL", "\x7f", false, 1, 0x7F},
      {"Backspace as BS", "\b", false, 1, '\b'},
      {"Ctrl-C", "\x03", false, 1, 0x03},
      {"nothing yet", "", true, 0, kNeedMore},
      {"lone ESC waits", esc, false, 0, kNeedMore},
      {"lone ESC then silence is Escape", esc, true, 1, 0x1B},
      {"ESC ESC: Escape first", esc + esc + "[A", false, 1, 0x1B},
      {"ESC before Ctrl-C: Escape first", esc + "\x03", false, 1, 0x1B},
      {"Up", esc + "[A", false, 3, kNoChar},
      {"Up then a letter", esc + "[Aq", false, 3, kNoChar},
      {"Down in application mode", esc + "OB", false, 3, kNoChar},
      {"F1 as SS3", esc + "OP", false, 3, kNoChar},
      {"F1 with modifier as SS3", esc + "O2P", false, 4, kNoChar},
      {"F5", esc + "[15~", false, 5, kNoChar},
      {"Shift-F12", esc + "[24;2~", false, 7, kNoChar},
      {"Ctrl-Right", esc + "[1;5C", false, 6, kNoChar},
      {"Linux console F1", esc + "[[A", false, 4, kNoChar},
      {"Linux console F1, cut", esc + "[[", false, 0, kNeedMore},
      {"PgUp", esc + "[5~", false, 4, kNoChar},
      {"CSI cut after ESC [", esc + "[", false, 0, kNeedMore},
      {"CSI cut in parameters", esc + "[1;5", false, 0, kNeedMore},
      {"CSI cut, then silence", esc + "[1;5", true, 5, kNoChar},
      {"SS3 cut", esc + "O", false, 0, kNeedMore},
      {"SS3 cut, then silence", esc + "O", true, 2, kNoChar},
      {"Alt-a", esc + "a", false, 2, kNoChar},
      {"Alt-Backspace", esc + "\x7f", false, 2, kNoChar},
      {"CSI broken by a control byte", esc + "[1\r", false, 3, kNoChar},
      {"CSI broken by ESC", esc + "[1" + esc + "[A", false, 3, kNoChar},
      {"two-byte UTF-8", "\xc3\xa9x", false, 2, kNoChar},
      {"three-byte UTF-8", "\xe2\x82\xac", false, 3, kNoChar},
      {"four-byte UTF-8", "\xf0\x9f\x98\x80", false, 4, kNoChar},
      {"UTF-8 cut", "\xe2\x82", false, 0, kNeedMore},
      {"UTF-8 cut, then silence", "\xe2\x82", true, 2, kNoChar},
      {"UTF-8 broken by ASCII", "\xe2q", false, 1, kNoChar},
      {"stray continuation byte", "\x80q", false, 1, kNoChar},
      {"Alt with UTF-8", esc + "\xc3\xa9", false, 3, kNoChar},
      {"Alt with UTF-8 cut", esc + "\xc3", false, 0, kNeedMore},
  };
  for (const Case& c : cases) {
    const DecodedKey decoded = Decode(c.bytes, c.timedOut);
    EXPECT_EQ(decoded.consumed, c.consumed) << c.name;
    if (c.key == kNeedMore) continue;
    EXPECT_EQ(decoded.key.hasChar, c.key != kNoChar) << c.name;
    if (c.key != kNoChar) {
      EXPECT_EQ(static_cast<unsigned char>(decoded.key.ch), c.key) << c.name;
    }
  }
}

TEST(KeyDecoder, DropsOverlongSequencesInBoundedPieces) {
  const std::string junk = "\x1b[" + std::string(100, '1');
  EXPECT_EQ(Decode(junk.substr(0, kMaxSequenceBytes - 1), false).consumed, 0u);
  EXPECT_EQ(Decode(junk.substr(0, kMaxSequenceBytes), false).consumed, kMaxSequenceBytes);
  const DecodedKey decoded = Decode(junk, true);
  EXPECT_EQ(decoded.consumed, kMaxSequenceBytes);
  EXPECT_FALSE(decoded.key.hasChar);
}

// Feeds bytes the way a terminal may deliver them: in pieces cut at `cuts`, a wait that
// times out only once nothing else is coming. Returns the keys: characters as
// themselves, keys without a character as '#'.
std::string KeysFrom(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  std::string pending;
  std::string keys;
  std::size_t delivered = 0;
  std::size_t nextCut = 0;
  for (;;) {
    const bool moreToCome = delivered < bytes.size();
    const DecodedKey decoded = Decode(pending, !moreToCome);
    if (decoded.consumed > 0) {
      keys += decoded.key.hasChar ? decoded.key.ch : '#';
      pending.erase(0, decoded.consumed);
      continue;
    }
    if (!moreToCome) return keys;
    const std::size_t end = nextCut < cuts.size() ? cuts[nextCut++] : bytes.size();
    pending += bytes.substr(delivered, end - delivered);
    delivered = end;
  }
}

TEST(KeyDecoder, SequencesSplitAcrossReadsStayOneKey) {
  struct Stream {
    std::string bytes;
    std::string keys;
  };
  const Stream streams[] = {
      {"\x1b[A", "#"},             // Up at the menu must not become 'A'
      {"12\x1b[D3\r", "12#3\r"},   // an arrow inside a number inserts nothing
      {"\x1bOP\x1b[15~q", "##q"},  // F1, F5, then q
      {"\x1b[1;5Cd", "#d"},        // Ctrl-Right, then d
      {"\xe2\x82\xac"
       "5",
       "#5"},                   // euro sign, then 5
      {"\x1b\x1b[B", "\x1b#"},  // Escape, then Down
  };
  for (const Stream& stream : streams) {
    for (std::size_t cut = 0; cut <= stream.bytes.size(); ++cut) {
      EXPECT_EQ(KeysFrom(stream.bytes, {cut}), stream.keys) << "cut at " << cut;
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t i = 1; i <= stream.bytes.size(); ++i) everyByte.push_back(i);
    EXPECT_EQ(KeysFrom(stream.bytes, everyByte), stream.keys) << "byte by byte";
  }
}

TEST(KeyDecoder, LoneEscapeIsEscapeOnlyOnceNothingFollows) {
  EXPECT_EQ(KeysFrom("\x1b", {}), "\x1b");
  EXPECT_EQ(KeysFrom("\x1b"
                     "5",
                     {1}),
            "#");  // within the wait it is Alt-5, not Escape and 5
}

}  // namespace
