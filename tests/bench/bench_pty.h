// Pseudo-terminals for the bench: an 80 x 25 pair, the program started on one, and the
// bytes read back from the master side.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

struct PtyPair {
  int master = -1;
  int slave = -1;  // -1 once handed to a program
};

// An 80 x 25 pair in the kernel's default modes. Exits the bench when there is none.
PtyPair OpenScreenPty();
void ClosePty(PtyPair& pty);

// Starts `program` with the slave as its controlling terminal and standard streams, as
// forkpty does, and closes the slave here.
pid_t StartOnPty(const char* program, PtyPair& pty);

// Sends one byte to the slave side, as a key typed at the terminal.
void Type(int master, char key);

// Reads from `fd` until the bytes read end with `end`. Exits the bench when no byte comes
// for a second.
std::string ReadUntil(int fd, std::string_view end);

// Waits until `fd` has a byte to read; false after a second without one.
bool WaitReadable(int fd);

// Process CPU time (user and system) in milliseconds, -1 when it cannot be read.
long CpuMilliseconds(pid_t pid);

double Microseconds(std::chrono::steady_clock::duration duration);
double Median(std::vector<double> values);
