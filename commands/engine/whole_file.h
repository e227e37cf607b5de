// Writing a file whole or not at all, and reading one whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Writes `data` to a temporary file beside `path` and renames it over the path itself (a
// symbolic link there is replaced, never the file it points to), so that no one ever reads
// half of it and a failed write leaves what was there; a file replaced keeps its
// permissions. The temporary file is removed when the write fails and when a terminating
// signal comes during it. What is not a file (a device such as /dev/stdout, a pipe) is
// written to straight. Returns 0 once written, or the errno of the step that failed.
int WriteWholeFile(const char* path, std::string_view data);

// Reads the whole of `path` ("-": standard input) into *data, refusing one of more than
// `most` bytes (EFBIG). Returns 0, or the errno of the step that failed.
int ReadWholeFile(const char* path, std::size_t most, std::string* data);
