// Input options that several commands take to the letter: the same name, quantity, column,
// rounding and help. An option that a screen echoes otherwise stays with its command.
#pragma once

#include "commands/calculator_command.h"

inline constexpr InputOption kSoilResistivityInput{
    "resistivity",
    "P",
    Quantity::kOhmMetres,
    {"resistivity_ohm_m", ColumnType::kNumber, 2, 1, "Soil resistivity"},
    "the resistivity of the soil"};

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
