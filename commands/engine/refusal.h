// How a check that reads the command line says no.
#pragma once

#include <string>
#include <utility>

// The message, for standard error after "soilohms NAME: ", in *problem; returns false.
inline bool Refuse(std::string* problem, std::string message) {
  *problem = std::move(message);
  return false;
}
