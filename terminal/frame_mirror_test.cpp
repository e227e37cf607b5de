/*
 * Checks which bytes the mirror asks for as frames are written, delivered or forgotten. The
 * console is global, so each test resets it first and then draws on it directly; the sequence that
 * erases the screen marks a full repaint.
 */
#include "terminal/frame_mirror.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kEraseAll = "\x1b[2J";

class FrameMirrorTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }

  std::string Update() {
    mirror.WriteUpdate(*frame);
    return std::string(frame->data, frame->length);
  }
  bool PaintsEverything() { return Update().find(kEraseAll) != std::string::npos; }

  FrameMirror mirror;
  std::unique_ptr<FrameBytes> frame = std::make_unique<FrameBytes>();
};

TEST_F(FrameMirrorTest, TheFirstFramePaintsEverythingAndOneDeliveredLeavesOnlyTheCursor) {
  GotoXY(66, 25);
  EXPECT_TRUE(PaintsEverything());
  EXPECT_TRUE(PaintsEverything()) << "a frame written but not delivered changes nothing";
  mirror.Delivered();
  // No cell differs, so only the cursor's move is left, row before column.
  EXPECT_EQ(Update(), "\x1b[25;66H");
}

TEST_F(FrameMirrorTest, AfterADeliveredFrameOnlyTheChangedCellsAreSent) {
  mirror.Delivered();
  GotoXY(5, 3);
  TextColor(kYellow);
  TextBackground(kBlue);
  WriteText("x");
  GotoXY(1, 1);
  // Hide the cursor, go to row 3, column 5, write x in bright yellow (93) on blue (44), put the
  // cursor back and show it.
  EXPECT_EQ(Update(), "\x1b[?25l\x1b[3;5H\x1b[93;44mx\x1b[1;1H\x1b[?25h");
  mirror.Delivered();
  EXPECT_EQ(Update(), "\x1b[1;1H") << "the change is shown now";
}

TEST_F(FrameMirrorTest, ForgottenContentIsPaintedAgainWhole) {
  mirror.Delivered();
  WriteText("abc");
  mirror.Forget();  // a frame cut short: the terminal may show any part of it
  EXPECT_TRUE(PaintsEverything());
  mirror.Delivered();
  EXPECT_FALSE(PaintsEverything());
}

}  // namespace
