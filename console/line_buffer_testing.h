// For tests only: a look into ReadReal's line buffer.
#pragma once

#include <string_view>

// What is left of the line buffer: the text typed after the last number read.
std::string_view LineBufferRest();
