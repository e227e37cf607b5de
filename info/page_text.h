// A line of a page built from figures at compile time, in storage of its own.
#pragma once

#include <cstddef>
#include <string_view>

#include "info/info_page.h"

class PageText {
  static constexpr auto kWidth = static_cast<std::size_t>(kInfoLineWidth);

 public:
  constexpr PageText& Append(std::string_view text) {
    for (const char ch : text)
      if (length_ < kWidth) text_[length_++] = ch;
    return *this;
  }
  // Blanks up to the column before `column` (1-based), so that what follows starts there.
  constexpr PageText& StartAt(std::size_t column) {
    while (length_ + 1 < column && length_ < kWidth) text_[length_++] = ' ';
    return *this;
  }
  // Text right-aligned to end at `column`.
  constexpr PageText& EndAt(std::size_t column, std::string_view text) {
    return StartAt(column + 1 - text.size()).Append(text);
  }
  constexpr std::string_view View() const { return {text_, length_}; }

 private:
  char text_[kWidth] = {};
  std::size_t length_ = 0;
};

// The digits of a whole number from 0 up, for a page.
struct WholeText {
  char digits[12] = {};
  std::size_t length = 0;
  constexpr explicit WholeText(int value) {
    char reversed[12] = {};
    do {
      reversed[length++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0 && length < sizeof reversed);
    for (std::size_t i = 0; i < length; ++i) digits[i] = reversed[length - 1 - i];
  }
  constexpr std::string_view View() const { return {digits, length}; }
};
