// Where --plot sends a command's chart (a sweep's, or a survey's fit): an SVG file, or with
// "-" braille dots on the command's standard output in place of its rows.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "commands/engine/output_buffer.h"
#include "plot/chart.h"

// One line on err for a chart that cannot be drawn; returns kStatusWriteFailed.
int ReportPlotProblem(std::string_view command, const std::string& problem, std::FILE* err);

// Colour on a terminal, unless NO_COLOR is set (to anything, https://no-color.org) or the
// terminal is a dumb one.
bool UsesColour(int outFd);

// True when --plot's value asks for the chart on standard output.
bool PlotsHere(const char* target);

// Draws the chart to `target`, the terminal's size read from `outFd`. Returns 0 once
// drawn; else, after one line on err, kStatusWriteFailed when the chart cannot be drawn or
// written, or FinishOutput's status for standard output.
int WritePlot(const Chart& chart, const char* target, std::string_view command, int outFd,
              OutputBuffer& out, std::FILE* err);
