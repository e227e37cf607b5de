// The constant pages of the information screens, each defined beside its screen routine.
#pragma once

#include "info/info_page.h"

extern const InfoPage kMeasuringNotesPage1;
extern const InfoPage kMeasuringNotesPage2;
extern const InfoPage kWennerNotePage;
extern const InfoPage kRadioFrequencyNotesPage1;
extern const InfoPage kRadioFrequencyNotesPage2;
extern const InfoPage kTerrainTablePage;
extern const InfoPage kMaterialTablePage;
