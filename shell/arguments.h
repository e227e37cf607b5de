// What the program does with its command line before any screen: a command, --help,
// --version, or a bad argument. Shared by the terminal program and the browser build.
#pragma once

// Returned when the command line asks for the screens.
constexpr int kRunScreens = -1;

// Runs a command or answers --help and --version on standard output and standard error,
// returning the exit status; kRunScreens when there are no arguments.
int RunArguments(int argc, char** argv);

// What --help prints.
const char* UsageText();
