#include "console/real_io.h"

#include <string_view>

#include "console/console.h"
#include "numbers/fixed_real.h"

void WriteReal(double value, int width, int decimals) {
  char text[kRealTextCapacity];
  WriteText(std::string_view(text, FormatReal(value, width, decimals, text)));
}
