// The device behind the console: it shows the grid and delivers keys. The real one
// drives a Unix terminal; tests plug in scripted keys.
#pragma once

struct Key {
  bool hasChar = true;  // false for arrows, function keys and other keys without a character
  char ch = 0;
};

// The console holds ASCII only: a character outside it arrives as this stand-in, so that it
// shows where it was typed and no number takes it for a digit.
constexpr char kStandInChar = '?';

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Mirrors the console grid and cursor to the device.
  virtual void ShowFrame() = 0;
  // Waits for the next key. Throws ProgramEnd when input ends or the program must stop.
  virtual Key NextKey() = 0;
};

// The backend ReadKey uses; none attached means input has ended.
void AttachBackend(ConsoleBackend* backend);
