// write_help_file completion|manual TEMPLATE OUTPUT: the completion script or the manual
// page, the command tables' facts written into its template. Run by the build.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "shell/help_files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: write_help_file completion|manual TEMPLATE OUTPUT\n", stderr);
    return 2;
  }
  const std::string_view kind = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  std::stringstream source;
  source << in.rdbuf();
  // A file that cannot be opened leaves this stream failed. An empty template does not: the
  // failure to copy any characters is set on source, and the writer gets an empty text.
  if (!in) {
    std::fprintf(stderr, "write_help_file: cannot read %s\n", argv[2]);
    return 1;
  }
  std::string text, problem;
  // For an unknown kind the comma expression sets the problem and yields false, so it is reported
  // like a template that could not be filled.
  const bool written = kind == "completion" ? WriteCompletion(source.str(), &text, &problem)
                       : kind == "manual"   ? WriteManual(source.str(), &text, &problem)
                                            : (problem = "no such kind of file", false);
  if (!written) {
    std::fprintf(stderr, "write_help_file: %s: %s\n", argv[2], problem.c_str());
    return 1;
  }
  // Opened only once the text is complete, so a failed template leaves an existing output
  // untouched.
  std::ofstream out(argv[3], std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (!out) {
    std::fprintf(stderr, "write_help_file: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
