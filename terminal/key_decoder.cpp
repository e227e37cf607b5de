#include "terminal/key_decoder.h"

namespace {

constexpr unsigned char kEscape = 0x1B;

constexpr DecodedKey kNothing{0, Key{}, kNoTimeout};

DecodedKey CharKey(std::size_t consumed, unsigned char ch) {
  return DecodedKey{consumed, Key{true, static_cast<char>(ch)}};
}

DecodedKey NoCharKey(std::size_t consumed) {
  return DecodedKey{consumed, Key{false, 0}};
}

DecodedKey StandIn(std::size_t consumed) {
  return CharKey(consumed, kStandInChar);
}

// The first `have` bytes begin a key that is not complete: wait for more, unless the input
// has been quiet too long or the sequence has grown too long; then they are `asItStands`.
DecodedKey Unfinished(std::size_t have, int quietMs, DecodedKey asItStands) {
  if (quietMs >= kSequenceWaitMs) return asItStands;
  if (have >= kMaxSequenceBytes) return DecodedKey{kMaxSequenceBytes, asItStands.key};
  return DecodedKey{0, Key{}, kSequenceWaitMs};
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Bytes of the UTF-8 character a lead byte starts; 1 for a stray or invalid byte.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// A whole character, one broken off, and a stray byte all become one stand-in.
DecodedKey DecodeUtf8(const unsigned char* bytes, std::size_t count, int quietMs) {
  const std::size_t length = Utf8Length(bytes[0]);
  std::size_t have = 1;
  while (have < length && have < count && IsContinuation(bytes[have])) ++have;
  if (have == length || have < count) return StandIn(have);
  return Unfinished(have, quietMs, StandIn(have));
}

// Control sequence after "ESC [" or "ESC O": parameter and intermediate bytes, then
// one final byte 0x40-0x7E. A byte outside that range ends the sequence before it.
DecodedKey DecodeSequence(const unsigned char* bytes, std::size_t count, std::size_t start,
                          int quietMs) {
  for (std::size_t i = start; i < count && i < kMaxSequenceBytes; ++i) {
    if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return NoCharKey(i + 1);
    if (bytes[i] < 0x20 || bytes[i] > 0x3F) return NoCharKey(i);
  }
  const std::size_t have = count < kMaxSequenceBytes ? count : kMaxSequenceBytes;
  return Unfinished(have, quietMs, NoCharKey(have));
}

DecodedKey DecodeCsi(const unsigned char* bytes, std::size_t count, int quietMs) {
  // The Linux console sends F1-F5 as "ESC [ [ A" to "ESC [ [ E".
  if (count >= 3 && bytes[2] == '[') {
    if (count >= 4) return NoCharKey(bytes[3] >= 0x40 && bytes[3] <= 0x7E ? 4 : 3);
    return Unfinished(3, quietMs, NoCharKey(3));
  }
  return DecodeSequence(bytes, count, 2, quietMs);
}

DecodedKey DecodeEscape(const unsigned char* bytes, std::size_t count, int quietMs) {
  if (count < 2) {
    if (quietMs >= kEscapeWaitMs) return CharKey(1, kEscape);
    return DecodedKey{0, Key{}, kEscapeWaitMs};
  }
  if (bytes[1] == '[') return DecodeCsi(bytes, count, quietMs);
  if (bytes[1] == 'O') return DecodeSequence(bytes, count, 2, quietMs);
  return CharKey(1, kEscape);  // what follows cannot continue a sequence: a key of its own
}

}  // namespace

DecodedKey DecodeKey(const unsigned char* bytes, std::size_t count, int quietMs) {
  if (count == 0) return kNothing;
  if (bytes[0] == kEscape) return DecodeEscape(bytes, count, quietMs);
  if (bytes[0] >= 0x80) return DecodeUtf8(bytes, count, quietMs);
  return CharKey(1, bytes[0]);
}
