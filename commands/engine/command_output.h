// What every command does at its ends: a bad command line reported in one line, and the
// output flushed with a failed write turned into the exit status.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "commands/engine/output_buffer.h"

constexpr int kStatusBadUsage = 2;
constexpr int kStatusWriteFailed = 1;
constexpr int kStatusTargetUnreached = 1;  // a --target no count reaches, and no fault
constexpr int kStatusReaderGone = 141;     // as a shell shows a death by SIGPIPE

// Text from the command line made safe for a one-line message: each control character
// written as an escape (\n, \t, \r, \x1b), so that it neither breaks the line nor reaches
// the terminal as a sequence.
std::string WithoutControls(std::string_view text);

// "soilohms NAME: problem" on err, its control characters escaped; returns kStatusBadUsage.
int ReportBadUsage(std::string_view command, std::string_view problem, std::FILE* err);

// Sends the rest of the output. Returns 0 when everything was written; kStatusReaderGone,
// without a word, when the reader closed the pipe; otherwise kStatusWriteFailed with a message.
int FinishOutput(OutputBuffer& out, std::string_view command, std::FILE* err);
