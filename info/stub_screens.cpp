#include "info/info_screens.h"
#include "shell/screen_presets.h"

void MeasuringNotesScreen() {
  KeyChoice = 'M';
}
void TerrainTableScreen() {
  KeyChoice = 'M';
}
void MaterialTableScreen() {
  KeyChoice = 'M';
}
void WennerNoteScreen() {
  KeyChoice = 'M';
}
void RadioFrequencyNotesScreen() {
  KeyChoice = 'M';
}
