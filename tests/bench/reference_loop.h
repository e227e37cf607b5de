// The yardstick for the command's writer: a plain loop over the same radial formulas that
// writes the same CSV as `soilohms radials --resistivity 100 --diameter 2 --depth 100
// --length 1:LENGTHS --count 1:COUNTS --format csv`.
#pragma once

enum class InputText {
  kEveryRow,  // every column's text formatted in every row
  kCached,    // each input's text formatted once for each value it takes
};

// Writes the rows (after the header) to fd; false when a write fails.
bool WriteReferenceCsv(int fd, int lengths, int counts, InputText inputs);
