// Test support shared by the calculator screen tests: rows as drawn pieces of text in
// their colours, whole-screen snapshots and finding text on the screen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_keys.h"

struct Piece {
  std::string text;
  int colour;
};

// The row holds exactly the pieces, one after another from `column`, each in its colour
// on blue, and blanks everywhere else: nothing left over from earlier drawing. Text
// beyond column 80 is not looked at.
inline void ExpectRow(int column, int row, std::initializer_list<Piece> pieces) {
  std::string text(static_cast<std::size_t>(column - 1), ' ');
  for (const Piece& piece : pieces) text += piece.text;
  text.resize(kScreenColumns, ' ');
  EXPECT_EQ(RowText(row), text) << "row " << row;
  int at = column;
  for (const Piece& piece : pieces) {
    for (std::size_t i = 0; i < piece.text.size() && at <= kScreenColumns; ++i, ++at) {
      EXPECT_EQ(CellAt(at, row).colour, piece.colour) << "column " << at << ", row " << row;
      EXPECT_EQ(CellAt(at, row).background, kBlue) << "column " << at << ", row " << row;
    }
  }
}

inline void ExpectBlankRow(int row) {
  EXPECT_EQ(RowText(row), std::string(kScreenColumns, ' ')) << "row " << row;
}

// The text with blanks after it to the width of the screen: a whole row.
inline std::string Pad(const std::string& text) {
  return text + std::string(kScreenColumns - text.size(), ' ');
}

// Columns first to last of the row in the colour.
inline void ExpectColour(int first, int last, int row, int colour) {
  for (int column = first; column <= last; ++column)
    EXPECT_EQ(CellAt(column, row).colour, colour) << column << "," << row;
}

// Where text first stands on the screen, reading rows 1 to 25 as one string; {0, 0}
// when it is not there.
struct Position {
  int column = 0, row = 0;
  bool operator==(const Position&) const = default;
};

inline Position FindOnScreen(std::string_view text) {
  std::string all;
  for (int row = 1; row <= kScreenRows; ++row) all += RowText(row);
  const std::size_t at = all.find(text);
  if (at == std::string::npos) return {};
  return {static_cast<int>(at % kScreenColumns) + 1, static_cast<int>(at / kScreenColumns) + 1};
}

inline std::ostream& operator<<(std::ostream& out, const Position& p) {
  return out << "(" << p.column << ", " << p.row << ")";
}

// Every cell and the cursor, to compare the screen before and after some keys.
struct Snapshot {
  Screen screen;
  int cursorColumn, cursorRow;
};

inline Snapshot TakeSnapshot() {
  return {ScreenCells(), CursorScreenColumn(), CursorScreenRow()};
}

inline void ExpectSameScreen(const Snapshot& before, const Snapshot& after) {
  for (int row = 0; row < kScreenRows; ++row)
    for (int column = 0; column < kScreenColumns; ++column)
      ASSERT_EQ(before.screen.cells[row][column], after.screen.cells[row][column])
          << "column " << column + 1 << ", row " << row + 1;
  EXPECT_EQ(before.cursorColumn, after.cursorColumn);
  EXPECT_EQ(before.cursorRow, after.cursorRow);
}
