/*
 * Defines the one global record, whose members start at zero.
 */
#include "entry/parameter_store.h"

ParameterRecord ParameterStore;
