#include "terminal/key_decoder.h"

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kDelete = 0x7F;

constexpr DecodedKey kNeedMore{0, Key{}};

DecodedKey CharKey(std::size_t consumed, unsigned char ch) {
  return DecodedKey{consumed, Key{true, static_cast<char>(ch)}};
}

DecodedKey NoCharKey(std::size_t consumed) {
  return DecodedKey{consumed, Key{false, 0}};
}

// The first `have` bytes begin a key that is not complete: wait for more, unless none
// are coming or the sequence has grown too long.
DecodedKey Incomplete(std::size_t have, bool timedOut) {
  if (timedOut) return NoCharKey(have);
  if (have >= kMaxSequenceBytes) return NoCharKey(kMaxSequenceBytes);
  return kNeedMore;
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

DecodedKey DecodeUtf8(const unsigned char* bytes, std::size_t count, bool timedOut) {
  const std::size_t length = Utf8Length(bytes[0]);
  std::size_t have = 1;
  while (have < length && have < count && IsContinuation(bytes[have])) ++have;
  if (have == length || have < count) return NoCharKey(have);  // complete, or broken off
  return Incomplete(have, timedOut);
}

// Control sequence after "ESC [" or "ESC O": parameter and intermediate bytes, then
// one final byte 0x40-0x7E. A byte outside that range ends the sequence before it.
DecodedKey DecodeSequence(const unsigned char* bytes, std::size_t count, std::size_t start,
                          bool timedOut) {
  for (std::size_t i = start; i < count && i < kMaxSequenceBytes; ++i) {
    if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return NoCharKey(i + 1);
    if (bytes[i] < 0x20 || bytes[i] > 0x3F) return NoCharKey(i);
  }
  return Incomplete(count < kMaxSequenceBytes ? count : kMaxSequenceBytes, timedOut);
}

DecodedKey DecodeCsi(const unsigned char* bytes, std::size_t count, bool timedOut) {
  // The Linux console sends F1-F5 as "ESC [ [ A" to "ESC [ [ E".
  if (count >= 3 && bytes[2] == '[') {
    if (count >= 4) return NoCharKey(bytes[3] >= 0x40 && bytes[3] <= 0x7E ? 4 : 3);
    return Incomplete(3, timedOut);
  }
  return DecodeSequence(bytes, count, 2, timedOut);
}

DecodedKey DecodeEscape(const unsigned char* bytes, std::size_t count, bool timedOut) {
  if (count < 2) return timedOut ? CharKey(1, kEscape) : kNeedMore;
  const unsigned char next = bytes[1];
  if (next == '[') return DecodeCsi(bytes, count, timedOut);
  if (next == 'O') return DecodeSequence(bytes, count, 2, timedOut);
  if ((next >= 0x20 && next < 0x7F) || next == kDelete) return NoCharKey(2);  // Alt-key
  if (next >= 0x80) {  // Alt with a non-ASCII character
    const DecodedKey rest = DecodeUtf8(bytes + 1, count - 1, timedOut);
    return rest.consumed == 0 ? kNeedMore : NoCharKey(rest.consumed + 1);
  }
  return CharKey(1, kEscape);  // Escape followed by ESC or another control key
}

}  // namespace

DecodedKey DecodeKey(const unsigned char* bytes, std::size_t count, bool timedOut) {
  if (count == 0) return kNeedMore;
  if (bytes[0] == kEscape) return DecodeEscape(bytes, count, timedOut);
  if (bytes[0] >= 0x80) return DecodeUtf8(bytes, count, timedOut);
  return CharKey(1, bytes[0]);
}
