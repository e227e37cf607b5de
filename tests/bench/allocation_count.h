// Counts the heap allocations of the whole process while counting is on.
#pragma once

void StartCountingAllocations();
// Stops counting and returns the allocations since the start.
long StopCountingAllocations();
