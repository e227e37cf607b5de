/*
 * Ties the main menu's loop to whichever console backend is given.
 */
#include "shell/program.h"

#include "console/run_on_console.h"
#include "shell/main_menu.h"

ProgramEnd RunProgram(ConsoleBackend& backend) {
  return RunOnConsole(backend, MainMenuLoop);
}
