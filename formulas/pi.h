#pragma once

// Pi as the calculators use it, to twelve figures.
constexpr double kPi = 3.14159265359;
