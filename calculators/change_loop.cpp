#include "calculators/change_loop.h"

#include "console/console.h"
#include "presets/screen_presets.h"

void EnterEachField(std::span<const FieldKey> fields) {
  for (const FieldKey& field : fields) field.enter();
}

bool AskForChange(const char* keyHelp, std::span<const FieldKey> fields) {
  char allowed[16] = "MQ";
  std::size_t count = 2;
  for (const FieldKey& field : fields)
    if (count < sizeof allowed - 1) allowed[count++] = field.key;
  OpenPromptLine();
  WriteText(keyHelp);
  ReadChoice(std::string_view(allowed, count));
  if (KeyChoice == 'Q') QuitProgram();
  for (const FieldKey& field : fields) {
    if (field.key == KeyChoice) {
      field.enter();
      return true;
    }
  }
  return false;
}
