// The bytes of keys between their source and the program: what has come in is held until
// it makes a whole key, and a key that stops short is taken as it stands once the source has
// been quiet as long as the key decoder says. The source is a terminal, a web page or a test.
#pragma once

#include <cstddef>
#include <optional>

#include "console/console_backend.h"
#include "terminal/key_decoder.h"

// Where a key queue's bytes come from.
class ByteSource {
 public:
  enum class Outcome {
    kBytes,        // `count` bytes came in
    kQuiet,        // the wait ran out with none
    kInterrupted,  // something else wants attention first (a signal): how long was quiet is unknown
    kEnded,        // no more will come
  };
  struct Arrival {
    Outcome outcome;
    std::size_t count = 0;
  };

  // Waits at most waitMs (kNoTimeout: as long as it takes) for bytes, and puts at most
  // `room` of them (never 0) at `into`.
  virtual Arrival Wait(unsigned char* into, std::size_t room, int waitMs) = 0;

 protected:
  ~ByteSource() = default;
};

class KeyQueue {
 public:
  // The next key from the bytes held; when they make none yet, waits once on `source` for
  // more, or for the quiet that ends a key begun, and gives none: ask again.
  std::optional<Key> Take(ByteSource& source);
  // The source has ended and every byte it gave has been taken.
  bool Finished() const { return ended_ && count_ == 0; }
  // Drops the bytes not taken yet.
  void Forget();

 private:
  void Receive(ByteSource& source, int waitMs);
  void Drop(std::size_t count);

  // A key is at most kMaxSequenceBytes long, so this always holds a key and room for more.
  unsigned char bytes_[2 * kMaxSequenceBytes]{};
  std::size_t count_ = 0;
  int quietMs_ = 0;  // how long the source has been quiet since the last bytes came
  bool ended_ = false;
};
