// An option's list of values, as the commands that take readings in pairs read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/engine/quantity.h"
#include "commands/engine/value_set.h"

// Reads the option's list or range into *set without building it, so that its size can be
// looked at first; false with the message for standard error.
bool ReadValueSetOption(const char* name, const char* text, Quantity quantity, ValueSet* set,
                        std::string* problem);

// More values than readings ever come in: a list or range of more is refused unbuilt.
constexpr std::uint64_t kMostListValues = 10000;

// Appends every value of the option's list or range, in the quantity's own unit, to
// *values; false with the message for standard error, a list of more than
// kMostListValues refused before it is built. *unit, when given, gets the unit the values
// were typed in ("ft"; "" for none).
bool ReadListOption(const char* name, const char* text, Quantity quantity,
                    std::vector<double>* values, std::string* problem, std::string* unit = nullptr);
