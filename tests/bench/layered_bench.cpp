#include "tests/bench/layered_bench.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "formulas/layered_electrodes.h"
#include "tests/bench/bench_pty.h"

namespace {

constexpr int kRounds = 7;

// Microseconds a call of `resistance` takes, over `calls` calls with lengths a millionth
// apart; `total` gathers the figures, so that no call is left out.
template <typename Resistance>
double MicrosecondsPerCall(int calls, double length, Resistance resistance, double& total) {
  const auto start = std::chrono::steady_clock::now();
  for (int call = 0; call < calls; ++call) total += resistance(length + call * 1e-6);
  return Microseconds(std::chrono::steady_clock::now() - start) / calls;
}

struct Pair {
  const char* name;
  int calls;
  double length;
  double (*resistance)(const TwoLayerSoil& soil, double length);
};

double OneRod(const TwoLayerSoil& soil, double length) {
  return LayeredRodsResistance(soil, length, 16, length, 1);
}

double FourRadials(const TwoLayerSoil& soil, double length) {
  return LayeredRadialsResistance(soil, length, 2, 100, 4);
}

// The two soils take turns round after round; the medians of each and of the ratio.
void MeasurePair(const Pair& pair) {
  const TwoLayerSoil typical{300, 50, 1.5}, crust{10000, 10, 0.01};
  std::vector<double> typicalTimes, crustTimes, ratios;
  double total = 0;
  for (int round = 0; round < kRounds; ++round) {
    const auto in = [&](const TwoLayerSoil& soil) {
      return MicrosecondsPerCall(
          pair.calls, pair.length, [&](double length) { return pair.resistance(soil, length); },
          total);
    };
    typicalTimes.push_back(in(typical));
    crustTimes.push_back(in(crust));
    ratios.push_back(crustTimes.back() / typicalTimes.back());
  }
  char typicalLabel[64], crustLabel[64];
  std::snprintf(typicalLabel, sizeof typicalLabel, "%s, typical:", pair.name);
  std::snprintf(crustLabel, sizeof crustLabel, "%s, K near 1 thin layer:", pair.name);
  std::printf("%-36s %6.0f us (300 over 50 ohm-m, 1.5 m down)%s\n", typicalLabel,
              Median(typicalTimes), total > 0 ? "" : " (no figure)");
  std::printf(
      "%-36s %6.0f us (10000 over 10 ohm-m, 1 cm down): %.1f times the typical"
      " (goal: at most 20)\n",
      crustLabel, Median(crustTimes), Median(ratios));
}

}  // namespace

void MeasureLayeredExtremes() {
  MeasurePair({"layered rod", 200, 3, OneRod});
  MeasurePair({"layered radials", 20, 10, FourRadials});
}
