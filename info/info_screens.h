// The five information screens, whose menu letters are in the program's records. Each
// returns only after M, with KeyChoice holding M.
#pragma once

void MeasuringNotesScreen();  // two pages
void TerrainTableScreen();
void MaterialTableScreen();
void WennerNoteScreen();
void RadioFrequencyNotesScreen();  // two pages
