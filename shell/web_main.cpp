// The program in a web page. The page runs the screens through soilohms_screens, on its
// terminal, and each command line through main in an instance of its own, as a shell runs
// a process: standard output and standard error are the page's, the status main's.
#include <emscripten.h>
#include <sys/stat.h>

#include <cstdio>
#include <exception>

#include "console/program_end.h"
#include "shell/arguments.h"
#include "shell/program.h"
#include "web/browser_backend.h"

int main(int argc, char** argv) {
  umask(022);  // as a shell would leave it; emscripten starts with 0777, so files come unreadable
  const int status = RunArguments(argc, argv);
  if (status != kRunScreens) return status;
  std::fputs("soilohms: the screens run in the terminal of this page; type a command here\n",
             stderr);
  return 2;
}

// Runs the screens until the program ends, and returns its exit status.
extern "C" EMSCRIPTEN_KEEPALIVE int soilohms_screens() {
  BrowserBackend page;
  ProgramEnd end{kStatusBreak};
  try {
    page.Start();
    end = RunProgram(page);
    page.ShowFrame();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soilohms: %s\n", error.what());
  } catch (...) {
  }
  page.Finish(end.Message());
  return end.status;
}
