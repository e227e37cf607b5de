#pragma once

// Rows per second of a long radial sweep in each format, beside a plain loop writing the
// same CSV, and the peak memory of short and long sweeps, each run of the program at
// `program` with its output on /dev/null.
void MeasureCommands(const char* program);
