/*
 * Compares the console with a copy of the last delivered screen; only Delivered renews that copy.
 */
#include "terminal/frame_mirror.h"

void FrameMirror::WriteUpdate(FrameBytes& out) const {
  WriteFrame(known_ ? &shown_ : nullptr, ScreenCells(), CursorScreenColumn(), CursorScreenRow(),
             out);
}

void FrameMirror::Delivered() {
  shown_ = ScreenCells();
  known_ = true;
}
