// What every calculator does around its passes: its entry fields in order when it opens,
// then after each pass the key help and a choice of field letter, M or Q.
#pragma once

#include <span>

struct FieldKey {
  char key;
  void (*enter)();
};

// Runs every field in order, as the calculator opens.
void EnterEachField(std::span<const FieldKey> fields);

// Writes the key help on the prompt line and waits for a field letter, M or Q. A field
// letter re-runs its field and gives true; M gives false; Q ends the program.
bool AskForChange(const char* keyHelp, std::span<const FieldKey> fields);
