// Builds the bytes that bring a terminal up to date with the console grid, using plain
// ANSI sequences only: cursor position, SGR colours, cursor hide and show, erase.
#pragma once

#include <cstddef>
#include <string_view>

#include "console/console.h"

// Sent before the first frame and whenever the program takes the terminal again: autowrap off.
constexpr std::string_view kTerminalSetUp = "\x1b[?7l";
// Sent when the program gives the terminal back: default colours, cursor shown, autowrap on.
constexpr std::string_view kTerminalReset = "\x1b[0m\x1b[?25h\x1b[?7h";

// Longest frame: every cell needing a cursor move, both colours and its character.
constexpr std::size_t kLongestCellBytes = 17;
constexpr std::size_t kFrameCapacity = kScreenRows * kScreenColumns * kLongestCellBytes + 256;

struct FrameBytes {
  char data[kFrameCapacity];
  std::size_t length = 0;
};

// Writes into `out` the frame that turns a terminal showing `shown` into one showing
// `current` with its cursor at (cursorColumn, cursorRow). Only changed cells are sent.
// With shown == nullptr the terminal's content is unknown: everything is painted.
// Expects autowrap off.
void WriteFrame(const Screen* shown, const Screen& current, int cursorColumn, int cursorRow,
                FrameBytes& out);

// Writes into `out` the notice shown instead of the screen while the terminal is
// smaller than 80 x 25.
void WriteSizeNotice(int columns, int rows, FrameBytes& out);

// What the terminal shows when the program gives it back.
enum class LastScreen {
  kFrame,       // the last frame, its cursor where the console's is
  kSizeNotice,  // the notice of a terminal too small, in place of the screen
};

// Writes into `out` the bytes that give the terminal back: kTerminalReset, then, where the
// program stopped with `stopMessage` (a run-time error's, or "^C"), what keeps that message before
// the user with the shell's next output on a line of its own. Under a frame that left the
// cursor after it on its row, a line end; under the notice, the message itself below it.
void WriteTerminalReset(std::string_view stopMessage, LastScreen shown, int cursorColumn,
                        FrameBytes& out);
