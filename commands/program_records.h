// What the program offers, one record each: a menu item and its screen, a command, or both.
// The main menu, the usage list, the dispatch of a command line by name, the completion and
// the manual are all read from these records and the command tables they point to.
#pragma once

#include <span>
#include <string_view>

#include "commands/engine/command_description.h"
#include "commands/engine/command_streams.h"

struct ProgramRecord {
  char menuLetter = 0;  // its key on the main menu; 0: not on the menu
  const char* menuText = nullptr;
  void (*screen)() = nullptr;
  // The words after its name in the usage list; none: the item has no command.
  const char* purpose = nullptr;
  // The command, one of three kinds; all none for a menu item without one.
  const CalculatorCommand* calculator = nullptr;
  const ReferenceCommand* reference = nullptr;
  const OwnCommand* own = nullptr;

  bool HasCommand() const { return purpose != nullptr; }
  const char* CommandName() const;
};

// In the order the usage list and the manual give the commands; the menu is in the order
// of its letters.
std::span<const ProgramRecord> ProgramRecords();

// The record of the command `name`; nullptr when there is none.
const ProgramRecord* FindCommandRecord(std::string_view name);
