// The four-pin (Wenner) reading turned into soil resistivity: four pins in a line,
// spacing A metres, the resistance R ohms read between the inner pair while current flows
// through the outer pair:
//
//   rho = 2 pi A R                                                 pins at the surface
//   rho = 4 pi A R / (1 + 2A / sqrt(A^2 + 4B^2) - A / sqrt(A^2 + B^2))   pins B deep
//
// (Wenner, "A method of measuring earth resistivity", Bulletin of the Bureau of
// Standards, 1916.) With B = 0 the full form reduces to the first.
#pragma once

// ((2 pi * spacing) * resistance).
double WennerResistivity(double spacing, double resistance);
// The full form, for pins driven pinDepth metres deep.
double WennerResistivityWithDepth(double spacing, double resistance, double pinDepth);
// A reading at any depth: the surface form for pins at the surface, where the full form
// comes to the same, else the full form.
double WennerReadingResistivity(double spacing, double resistance, double pinDepth);
