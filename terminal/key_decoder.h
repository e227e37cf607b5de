// Turns the bytes a terminal sends into keys. Escape sequences (arrows, function keys) become
// keys without a character. A character outside ASCII, or a byte that belongs to none, becomes
// kStandInChar, so it reaches the program as a character it cannot take for a digit. No key is
// an Alt-key: ESC followed by anything but '[' or 'O' is Escape, and what follows is a key of
// its own however soon it came.
#pragma once

#include <cstddef>

#include "console/console_backend.h"

// Longest sequence kept waiting for its end; anything longer is dropped as one key.
constexpr std::size_t kMaxSequenceBytes = 32;

// How long the input must stay quiet before a key that has begun is taken as it stands. A
// lone ESC is Escape after a short wait; the rest of "ESC [", "ESC O" or of a UTF-8
// character is waited for long enough that a slow link still delivers whole keys.
constexpr int kEscapeWaitMs = 50;
constexpr int kSequenceWaitMs = 1000;
constexpr int kNoTimeout = -1;

struct DecodedKey {
  std::size_t consumed = 0;  // 0: the bytes so far begin a key that is not complete yet
  Key key;
  int waitMs = kNoTimeout;  // with consumed 0: the quiet after which the bytes are a key
};

// Decodes the first key in bytes[0..count). quietMs is how long nothing more has arrived
// after them. With consumed 0 the key is not complete: waitMs says how long a quiet spell
// makes it complete as it stands (kNoTimeout with no bytes at all). With count > 0, at least
// one byte is consumed once quietMs reaches the waitMs those bytes gave, which is never more
// than kSequenceWaitMs, and whenever count >= kMaxSequenceBytes.
DecodedKey DecodeKey(const unsigned char* bytes, std::size_t count, int quietMs);
