/*
 * Runs the key decoder on bytes as a terminal sends them. The first tests hand it one buffer and
 * one quiet time and check what it takes, or how long it asks to wait. The later ones go through
 * KeysFrom, which keeps the bytes not yet decoded and a simulated quiet time, and feeds in pieces
 * until all are delivered and used up. Time passes only as numbers, so the limits can be tried to
 * the millisecond.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kNoChar = -1;  // expected: a key without a character
// Kept apart from what follows it because a hex escape takes in every hex digit behind it:
// "\x1b34" would be one escape and not ESC, '3', '4'.
const std::string esc = "\x1b";
const std::string eAcute = "\xc3\xa9";
const std::string euro = "\xe2\x82\xac";
const std::string emoji = "\xf0\x9f\x98\x80";

DecodedKey Decode(const std::string& bytes, int quietMs) {
  return DecodeKey(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), quietMs);
}

// Where more bytes follow, consumed shows that the rest is left for the next call. "ESC [ 1 CR"
// takes 3, so the CR can still be decoded as Enter; "\xe2q" takes 1, giving '?' and leaving the q.
TEST(KeyDecoder, DecodesTheFirstKey) {
  const struct {
    const char* name;
    std::string bytes;
    int quietMs;
    std::size_t consumed;
    int key;  // the character or kNoChar
  } cases[] = {
      {"letter", "q", 0, 1, 'q'},
      {"letter before more", "dq", 0, 1, 'd'},
      {"digit", "1", 0, 1, '1'},
      {"Enter as CR", "\r", 0, 1, '\r'},
      {"Enter as LF", "\n", 0, 1, '\n'},
      {"Tab", "\t", 0, 1, '\t'},
      {"Backspace as DEL", "\x7f", 0, 1, 0x7F},
      {"Backspace as BS", "\b", 0, 1, '\b'},
      {"Ctrl-C", "\x03", 0, 1, 0x03},
      {"lone ESC after the escape wait", esc, kEscapeWaitMs, 1, 0x1B},
      {"ESC ESC: Escape first", esc + esc + "[A", 0, 1, 0x1B},
      {"ESC before Ctrl-C: Escape first", esc + "\x03", 0, 1, 0x1B},
      {"ESC before a letter: Escape first", esc + "a", 0, 1, 0x1B},
      {"ESC before a digit: Escape first", esc + "34", 0, 1, 0x1B},
      {"ESC before Backspace: Escape first", esc + "\x7f", 0, 1, 0x1B},
      {"ESC before a UTF-8 character: Escape first", esc + eAcute, 0, 1, 0x1B},
      {"Up", esc + "[A", 0, 3, kNoChar},
      {"Up then a letter", esc + "[Aq", 0, 3, kNoChar},
      {"Down in application mode", esc + "OB", 0, 3, kNoChar},
      {"F1 as SS3", esc + "OP", 0, 3, kNoChar},
      {"F1 with modifier as SS3", esc + "O2P", 0, 4, kNoChar},
      {"F5", esc + "[15~", 0, 5, kNoChar},
      {"Shift-F12", esc + "[24;2~", 0, 7, kNoChar},
      {"Ctrl-Right", esc + "[1;5C", 0, 6, kNoChar},
      {"Linux console F1", esc + "[[A", 0, 4, kNoChar},
      {"PgUp", esc + "[5~", 0, 4, kNoChar},
      {"CSI cut, then the sequence wait", esc + "[1;5", kSequenceWaitMs, 5, kNoChar},
      {"CSI cut after ESC [, then the sequence wait", esc + "[", kSequenceWaitMs, 2, kNoChar},
      {"SS3 cut, then the sequence wait", esc + "O", kSequenceWaitMs, 2, kNoChar},
      {"Linux console F1 cut, then the sequence wait", esc + "[[", kSequenceWaitMs, 3, kNoChar},
      {"CSI broken by a control byte", esc + "[1\r", 0, 3, kNoChar},
      {"CSI broken by ESC", esc + "[1" + esc + "[A", 0, 3, kNoChar},
      {"two-byte UTF-8", eAcute + "x", 0, 2, '?'},
      {"three-byte UTF-8", euro, 0, 3, '?'},
      {"four-byte UTF-8", emoji, 0, 4, '?'},
      {"UTF-8 cut, then the sequence wait", euro.substr(0, 2), kSequenceWaitMs, 2, '?'},
      {"UTF-8 broken by ASCII", "\xe2q", 0, 1, '?'},
      {"stray continuation byte", "\x80q", 0, 1, '?'},
      {"Latin-1 e-acute before a digit", std::string("\xe9") + "5", 0, 1, '?'},
  };
  for (const auto& c : cases) {
    const DecodedKey decoded = Decode(c.bytes, c.quietMs);
    EXPECT_EQ(decoded.consumed, c.consumed) << c.name;
    EXPECT_EQ(decoded.key.hasChar, c.key != kNoChar) << c.name;
    if (c.key != kNoChar) {
      EXPECT_EQ(static_cast<unsigned char>(decoded.key.ch), c.key) << c.name;
    }
  }
}

// waitMs is the whole quiet a key needs, counted from its last byte, and not what remains of it:
// at 999 ms "ESC [" still answers 1000. With no bytes even 5000 ms gives kNoTimeout, since there
// is nothing to complete.
TEST(KeyDecoder, WaitsShortForEscapeAndLongForTheRestOfASequence) {
  const struct {
    const char* name;
    std::string bytes;
    int quietMs;
    int waitMs;
  } cases[] = {
      {"nothing yet", "", 5000, kNoTimeout},
      {"lone ESC", esc, 0, kEscapeWaitMs},
      {"lone ESC, not yet the escape wait", esc, kEscapeWaitMs - 1, kEscapeWaitMs},
      {"ESC [", esc + "[", 0, kSequenceWaitMs},
      {"ESC [ past the escape wait", esc + "[", kEscapeWaitMs, kSequenceWaitMs},
      {"ESC [ not yet the sequence wait", esc + "[", kSequenceWaitMs - 1, kSequenceWaitMs},
      {"ESC O", esc + "O", kEscapeWaitMs, kSequenceWaitMs},
      {"CSI cut in parameters", esc + "[1;5", 200, kSequenceWaitMs},
      {"Linux console F1 cut", esc + "[[", 200, kSequenceWaitMs},
      {"UTF-8 cut", euro.substr(0, 2), 200, kSequenceWaitMs},
  };
  for (const auto& c : cases) {
    const DecodedKey decoded = Decode(c.bytes, c.quietMs);
    EXPECT_EQ(decoded.consumed, 0u) << c.name;
    EXPECT_EQ(decoded.waitMs, c.waitMs) << c.name;
  }
}

TEST(KeyDecoder, DropsOverlongSequencesInBoundedPieces) {
  // 102 bytes without a final byte. The first 31 still wait; at 32 the limit ends the sequence
  // with no quiet at all, and given all 102 a single call takes no more than 32.
  const std::string junk = esc + "[" + std::string(100, '1');
  EXPECT_EQ(Decode(junk.substr(0, kMaxSequenceBytes - 1), 0).consumed, 0u);
  EXPECT_EQ(Decode(junk.substr(0, kMaxSequenceBytes), 0).consumed, kMaxSequenceBytes);
  const DecodedKey decoded = Decode(junk, kSequenceWaitMs);
  EXPECT_EQ(decoded.consumed, kMaxSequenceBytes);
  EXPECT_FALSE(decoded.key.hasChar);
}

// Bytes as a terminal delivers them: pieces, each followed by a quiet spell of gapMs before
// the next; after the last nothing more comes.
struct Piece {
  std::string bytes;
  // Has no effect on the last piece: with nothing more to come, KeysFrom lets the wait run out.
  int gapMs;
};

// Plays the pieces through the decoder as the back end does: a wait for the rest of a key
// ends when the next piece arrives or when the quiet has lasted the wait the decoder asked
// for. Returns the keys: characters as themselves, keys without a character as '#'.
std::string KeysFrom(const std::vector<Piece>& pieces) {
  std::string pending;
  std::string keys;
  std::size_t delivered = 0;
  int quietMs = 0;
  // Each pass does one thing: takes a key, lets the wait run out, or delivers the next piece. Keys
  // come first, so pending is decoded until it holds an unfinished key or nothing.
  for (;;) {
    const DecodedKey decoded = Decode(pending, quietMs);
    if (decoded.consumed > 0) {
      keys += decoded.key.hasChar ? decoded.key.ch : '#';
      pending.erase(0, decoded.consumed);
      continue;
    }
    const bool more = delivered < pieces.size();
    // The test for 0 comes first because there is no earlier piece to index then. A gap equal to
    // the wait ends it: 50 ms after ESC gives Escape, 49 does not.
    const bool gapEndsTheWait = delivered == 0 || pieces[delivered - 1].gapMs >= decoded.waitMs;
    // quietMs < decoded.waitMs lets a wait run out only once. A decoder that still takes nothing
    // after it is then given the next piece or fails the check at the end, instead of looping here
    // for ever.
    if (decoded.waitMs != kNoTimeout && quietMs < decoded.waitMs && (!more || gapEndsTheWait)) {
      quietMs = decoded.waitMs;
    } else if (more) {
      pending += pieces[delivered++].bytes;
      quietMs = 0;
    } else {
      EXPECT_TRUE(pending.empty()) << "the decoder still waits after its wait";
      return keys;
    }
  }
}

// The bytes cut at `cut` with a quiet spell of gapMs there.
std::vector<Piece> CutAt(const std::string& bytes, std::size_t cut, int gapMs) {
  return {{bytes.substr(0, cut), gapMs}, {bytes.substr(cut), 0}};
}

TEST(KeyDecoder, KeysStayWholeWhereverTheInputIsSplit) {
  const struct {
    std::string bytes;
    std::string keys;
  } streams[] = {
      {esc + "[A", "#"},                           // Up at the menu must not become 'A'
      {"12" + esc + "[D3\r", "12#3\r"},            // an arrow inside a number inserts nothing
      {esc + "OP" + esc + "[15~q", "##q"},         // F1, F5, then q
      {esc + "[1;5Cd", "#d"},                      // Ctrl-Right, then d
      {"12" + esc + "34\r", "12" + esc + "34\r"},  // Escape, however soon 3 follows
      {esc + esc + "[B", esc + "#"},               // Escape, then Down
      {esc + "\x7f", esc + "\x7f"},                // Escape, then Backspace
      {"1" + eAcute + "5", "1?5"},
      {"1" + euro + "5", "1?5"},
      {"1" + emoji + "5", "1?5"},
      {esc + eAcute, esc + "?"},
      {"1\t2", "1\t2"},
  };
  // A gap past the escape wait but within the sequence wait, as a slow link makes.
  constexpr int kSlowLinkGapMs = 200;
  for (const auto& stream : streams) {
    const std::string& bytes = stream.bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      EXPECT_EQ(KeysFrom(CutAt(bytes, cut, 0)), stream.keys) << "cut at " << cut;
      // Only the escape wait parts ESC from a '[' or 'O' that come late.
      const bool lateSequence = cut > 0 && cut < bytes.size() && bytes[cut - 1] == '\x1b' &&
                                (bytes[cut] == '[' || bytes[cut] == 'O');
      // A gap of 200 ms is past the escape wait of 50, so ESC would become Escape and "[A" two
      // letters. Such a split cannot give the same keys; the next test covers it.
      if (lateSequence) continue;
      EXPECT_EQ(KeysFrom(CutAt(bytes, cut, kSlowLinkGapMs)), stream.keys)
          << "cut at " << cut << " with a gap of " << kSlowLinkGapMs << " ms";
    }
    std::vector<Piece> byteByByte;
    // 49 ms, one below the escape wait, is the longest gap at which ESC and a '[' after it still
    // make one key.
    for (char byte : bytes) byteByByte.push_back({std::string(1, byte), kEscapeWaitMs - 1});
    EXPECT_EQ(KeysFrom(byteByByte), stream.keys) << "byte by byte";
  }
}

// What comes too late is decoded afresh. After 1000 ms "ESC [" is a key and A a letter, giving
// "#A"; at 999 ms they are still one key. A euro sign cut after two bytes gives '?' for those and
// another for its last byte, by then a stray one.
TEST(KeyDecoder, AKeyBegunIsTakenAsItStandsOnceTheWaitRunsOut) {
  const struct {
    const char* name;
    std::vector<Piece> pieces;
    std::string keys;
  } cases[] = {
      {"lone Escape", {{esc, 0}}, esc},
      {"Escape, then 5 at once", {{esc, 0}, {"5", 0}}, esc + "5"},
      {"Escape, then 5 late", {{esc, 400}, {"5", 0}}, esc + "5"},
      {"ESC, then [A late: Escape and two letters", {{esc, kEscapeWaitMs}, {"[A", 0}}, esc + "[A"},
      {"ESC [, then A just in time", {{esc + "[", kSequenceWaitMs - 1}, {"A", 0}}, "#"},
      {"ESC [, then A too late", {{esc + "[", kSequenceWaitMs}, {"A", 0}}, "#A"},
      {"ESC [ alone", {{esc + "[", 0}}, "#"},
      {"euro sign cut, then the rest in time",
       {{euro.substr(0, 2), 900}, {euro.substr(2), 0}},
       "?"},
      {"euro sign cut, then the rest too late",
       {{euro.substr(0, 2), 1500}, {euro.substr(2), 0}},
       "??"},
  };
  for (const auto& c : cases) EXPECT_EQ(KeysFrom(c.pieces), c.keys) << c.name;
}

}  // namespace
