// Input options that several commands take to the letter: the same name, quantity, column,
// rounding and help. An option that a screen echoes otherwise stays with its command.
#pragma once

#include "commands/engine/command_description.h"

inline constexpr InputOption kSoilResistivityInput{
    "resistivity",
    "P",
    Quantity::kOhmMetres,
    {"resistivity_ohm_m", ColumnType::kNumber, 2, 1, "Soil resistivity"},
    "the resistivity of the soil"};

// Soil of two layers, in place of one resistivity: the names of the columns are those of
// the options, as a survey's fit writes them, so that a script can pass a fit straight on.
inline constexpr InputOption kUpperResistivityInput{
    "upper-resistivity",
    "P1",
    Quantity::kOhmMetres,
    {"upper_resistivity_ohm_m", ColumnType::kNumber, 2, 1, "Upper soil resistivity"},
    "the resistivity of the upper layer of soil"};
inline constexpr InputOption kLowerResistivityInput{
    "lower-resistivity",
    "P2",
    Quantity::kOhmMetres,
    {"lower_resistivity_ohm_m", ColumnType::kNumber, 2, 1, "Lower soil resistivity"},
    "the resistivity of the soil below it"};
inline constexpr InputOption kLayerDepthInput{
    "layer-depth",
    "H",
    Quantity::kMetres,
    {"layer_depth_m", ColumnType::kNumber, 2, 2, "Depth of the upper layer"},
    "the depth of the boundary between the layers"};

// The equal rods of the three-rod and parallel-rods screens.
inline constexpr InputOption kEachRodLengthInput{
    "length",
    "L",
    Quantity::kMetres,
    {"length_m", ColumnType::kNumber, 3, 1, "Length of each rod"},
    "the length of each rod"};
inline constexpr InputOption kEachRodDiameterInput{
    "diameter",
    "D",
    Quantity::kMillimetres,
    {"diameter_mm", ColumnType::kNumber, 3, 0, "Diameter of each rod"},
    "the diameter of each rod"};

// How the layered method works a rod's or a radial's resistance out, for --help: one text
// for every command that has it.
inline constexpr const char* kLayeredMethodFormula =
    "the conductors in segments, each a line source in two-layer soil by its images;\n"
    "the currents that give every segment one potential V; R = V / total current";
