// Test support: a command's output captured in temporary files, and rows of a table.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "commands/commands.h"

// A temporary file to write to by descriptor or stream, read back whole.
class CapturedFile {
 public:
  CapturedFile() : file_(std::tmpfile()) {}
  ~CapturedFile() { std::fclose(file_); }
  CapturedFile(const CapturedFile&) = delete;
  CapturedFile& operator=(const CapturedFile&) = delete;

  int fd() const { return fileno(file_); }
  std::FILE* stream() const { return file_; }
  std::string Text() const {
    std::fflush(file_);
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t n = pread(fd(), chunk, sizeof chunk, at);
      if (n <= 0) return text;
      text.append(chunk, static_cast<std::size_t>(n));
      at += n;
    }
  }

 private:
  std::FILE* file_;
};

struct CommandRun {
  int status;
  std::string out, err;
};

// Runs `soilohms ARGUMENTS...` in-process.
inline CommandRun RunCommandInProcess(std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  CapturedFile out, err;
  const int status = RunCommand(static_cast<int>(arguments.size()), argv.data(),
                                CommandStreams{out.fd(), err.stream()});
  return {status, out.Text(), err.Text()};
}

// The blank-separated words of each line.
inline std::vector<std::vector<std::string>> WordsOfLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    lines.emplace_back();
    for (std::string word; words >> word;) lines.back().push_back(word);
  }
  return lines;
}
