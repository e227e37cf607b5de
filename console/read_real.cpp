#include "console/console.h"
#include "console/line_buffer_testing.h"
#include "console/real_io.h"
#include "console/run_time_error.h"
#include "numbers/number_grammar.h"

namespace {

// The one line buffer of the run: the typed line and how far numbers have been taken from it.
// lineCut: characters other than blanks were typed past its end and lost; the number they
// belonged to is not read as what is left of it.
char line[kLineCapacity];
std::size_t lineLength = 0;
std::size_t linePosition = 0;
bool lineCut = false;

void EraseEchoedChar() {
  const int x = WhereX();
  const int y = WhereY();
  if (x > 1) {
    GotoXY(x - 1, y);
    WriteText(" ");
    GotoXY(x - 1, y);
  }
  // At column 1 the character went with the row scrolled away; only the buffer forgets it.
}

// Keeps a typed character and echoes it; past the end of the line it is lost.
void AddToLine(char ch) {
  if (lineLength == kLineCapacity) {
    lineCut = lineCut || ch != ' ';
    return;
  }
  line[lineLength++] = ch;
  WriteText(std::string_view(&line[lineLength - 1], 1));
}

// Reads keys up to Enter. A tab is a blank; other control keys and keys without a character
// are ignored. Erasing leaves the line as it shows, so it is no longer cut.
void ReadLine() {
  lineLength = linePosition = 0;
  lineCut = false;
  for (;;) {
    const auto ch = static_cast<unsigned char>(ReadKey());
    if (ch == '\r' || ch == '\n') {
      WriteLine();
      return;
    }
    if (ch == '\b' || ch == 0x7F) {
      if (lineLength > 0) --lineLength, EraseEchoedChar();
      lineCut = false;
    } else if (ch == 0x1B) {
      while (lineLength > 0) --lineLength, EraseEchoedChar();
      lineCut = false;
    } else if (ch == '\t') {
      AddToLine(' ');
    } else if (ch >= ' ' && ch <= '~') {
      AddToLine(static_cast<char>(ch));
    }
  }
}

}  // namespace

// A cut line ends in the number that lost characters, even when they were all it had.
double ReadReal() {
  for (;;) {
    while (linePosition < lineLength && line[linePosition] == ' ') ++linePosition;
    if (linePosition < lineLength || lineCut) break;
    ReadLine();
  }
  const std::size_t start = linePosition;
  while (linePosition < lineLength && line[linePosition] != ' ') ++linePosition;
  const bool lostCharacters = lineCut && linePosition == lineLength;
  double value = 0;
  if (lostCharacters || !ParseNumber(std::string_view(line + start, linePosition - start), &value))
    RunTimeError(kInvalidNumber);
  return value;
}

void ClearLineBuffer() {
  lineLength = linePosition = 0;
  lineCut = false;
}

std::string_view LineBufferRest() {
  return std::string_view(line + linePosition, lineLength - linePosition);
}
