// The five information screens. Each returns only after M, with KeyChoice holding M.
#pragma once

void MeasuringNotesScreen();       // menu A, two pages
void TerrainTableScreen();         // menu B
void MaterialTableScreen();        // menu C
void WennerNoteScreen();           // menu E
void RadioFrequencyNotesScreen();  // menu J, two pages
