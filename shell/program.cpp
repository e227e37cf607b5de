#include "shell/program.h"

#include "console/console.h"
#include "console/real_io.h"
#include "shell/main_menu.h"

ProgramEnd RunProgram(ConsoleBackend& backend) {
  ResetConsole();
  ClearLineBuffer();
  AttachBackend(&backend);
  ProgramEnd end;
  try {
    MainMenuLoop();
  } catch (const ProgramEnd& ended) {
    end = ended;
  }
  AttachBackend(nullptr);
  return end;
}
