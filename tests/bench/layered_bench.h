#pragma once

// Rods and radials in two-layer soil: a typical soil beside a thin crust over soil of a very
// different resistivity, the same electrode timed in both, and the ratio of their times.
void MeasureLayeredExtremes();
