// The segment systems of the rods and of the radial wires in two-layer soil, for
// formulas/layered_electrodes.cpp. Lengths in metres, resistivities in ohm-metres.
#pragma once

#include "formulas/layered_electrodes.h"
#include "formulas/layered_galerkin.h"
#include "formulas/two_layer_green.h"

// `rods` rods (1 to 4) of the given length and radius, `spacing` apart, each in about
// `segments` segments (an even count in each layer it crosses).
GalerkinSystem RodsSystem(const ImageSoil& soil, double length, double radius, double spacing,
                          int rods, int segments, const LayeredAccuracy& accuracy);

// `count` radial wires of the given length and radius at depth `depth`, each in `segments`
// segments (even).
GalerkinSystem RadialsSystem(const ImageSoil& soil, double length, double radius, double depth,
                             int count, int segments, const LayeredAccuracy& accuracy);
