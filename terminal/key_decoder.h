// Turns the bytes a terminal sends into keys. Escape sequences (arrows, function keys,
// Alt-keys) and multi-byte characters become keys without a character, so they never
// reach the program as letters.
#pragma once

#include <cstddef>

#include "console/console_backend.h"

// Longest sequence kept waiting for its end; anything longer is dropped as one key.
constexpr std::size_t kMaxSequenceBytes = 32;

struct DecodedKey {
  std::size_t consumed = 0;  // 0: the bytes so far begin a key that is not complete yet
  Key key;
};

// Decodes the first key in bytes[0..count). timedOut says that nothing more arrived
// in time (about 50 ms), so an incomplete sequence is taken as it stands: a lone ESC
// is Escape, a cut-off sequence is one key without a character. With count > 0 and
// timedOut, or with count >= kMaxSequenceBytes, at least one byte is consumed.
DecodedKey DecodeKey(const unsigned char* bytes, std::size_t count, bool timedOut);
