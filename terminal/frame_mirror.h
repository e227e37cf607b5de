// What a terminal shows, as far as the program knows: the screen of the last frame that
// reached it whole, so that the next frame sends only the cells that have changed since.
#pragma once

#include "console/console.h"
#include "terminal/frame_writer.h"

class FrameMirror {
 public:
  // Writes into `out` the frame that brings the terminal up to the console's screen and
  // cursor: only the changed cells while its content is known, else everything.
  void WriteUpdate(FrameBytes& out) const;
  // The frame just written reached the terminal whole: it shows the console's screen. To be
  // said before anything is drawn on the screen again.
  void Delivered();
  // The terminal's content is unknown (a frame cut short, something else written over it):
  // the next frame paints everything.
  void Forget() { known_ = false; }

 private:
  bool known_ = false;
  Screen shown_{};
};
