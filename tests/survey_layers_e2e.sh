#!/usr/bin/env bash
# soilohms survey's choice between one soil and two layers, against surveys made up in
# Python: Sunde's two-layer series summed here, the readings scattered by a seeded
# log-normal noise of 1, 3 and 5 % rms, three to five readings. Layered soils must come back
# layered and scattered readings of one soil uniform, at the rates the manual gives.
# Usage: survey_layers_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

# The surveys, their readings and how often each kind must be called layered.
cat >"$HARNESS_DIR/synthetic.py" <<'PY'
import json, math, random, subprocess, sys

SOILOHMS = sys.argv[1]
SURVEYS = {3: [1, 4, 16], 4: [1, 2, 4, 8], 5: [1, 2, 4, 8, 16]}
DRAWS = 20


def apparent(rho1, rho2, depth, spacing):
    """Sunde: rho1 [1 + 4 sum K^n (1/sqrt(1 + (2nh/a)^2) - 1/sqrt(4 + (2nh/a)^2))]."""
    k = (rho2 - rho1) / (rho2 + rho1)
    total, power, n = 0.0, 1.0, 0
    while abs(power) > 1e-18:
        n += 1
        power *= k
        x = 2 * n * depth / spacing
        total += power * (1 / math.sqrt(1 + x * x) - 1 / math.sqrt(4 + x * x))
    return rho1 * (1 + 4 * total)


def layered(spacings, readings):
    """True when the survey of these apparent resistivities is fitted as two layers."""
    resistances = [rho / (2 * math.pi * a) for a, rho in zip(spacings, readings)]
    run = subprocess.run(
        [SOILOHMS, "survey", "--spacing", ",".join(map(repr, spacings)),
         "--resistance", ",".join(map(repr, resistances)), "--format", "json"],
        capture_output=True, text=True, timeout=20)
    if run.returncode != 0:
        sys.exit(f"FAIL: status {run.returncode} for {spacings} {readings}: {run.stderr}")
    fit = json.loads(run.stdout)
    return fit["layer_depth_m"] is not None


def noisy(clean, noise, rng):
    return [rho * math.exp(noise * rng.gauss(0, 1)) for rho in clean]
PY

test_clear_layers_are_fitted_as_layers() {
  py "$SOILOHMS" <<'PY' || fail "layered soils"
import random, sys
from synthetic import *
# |K| of 0.5 and 0.9 either way; the boundary at the closest spacing, midway on the log
# scale, at half the widest and at the widest itself. Layered in at least this many of 20:
# a boundary at the widest spacing with |K| = 0.5 moves only that reading, by some 20 %,
# and is told from scatter of 3 % in 92 to 96 % of surveys (of 1600 each, the manual).
least = {0.0: 20, 0.01: 20, 0.03: 19, 0.05: 18}
at_widest = {0.0: 20, 0.01: 20, 0.03: 17, 0.05: 8}
rng = random.Random(20250311)
failures = []
for n, spacings in SURVEYS.items():
    low, high = spacings[0], spacings[-1]
    for k in (-0.9, -0.5, 0.5, 0.9):
        rho2 = 100 * (1 + k) / (1 - k)
        for depth in (low, (low * high) ** 0.5, high / 2, high):
            clean = [apparent(100, rho2, depth, a) for a in spacings]
            for noise in least:
                draws = DRAWS if noise else 1
                found = sum(layered(spacings, noisy(clean, noise, rng)) for _ in range(draws))
                needed = (at_widest if depth == high else least)[noise] * draws // DRAWS
                print(f"n {n} K {k:+.1f} h {depth:g} noise {noise:.0%}: {found}/{draws} layered")
                if found < needed:
                    failures.append(f"n {n} K {k} h {depth} noise {noise}: {found} of {draws}")
if failures:
    sys.exit("FAIL: too few layered: " + "; ".join(failures))
PY
}

test_scattered_readings_of_one_soil_stay_uniform() {
  py "$SOILOHMS" <<'PY' || fail "uniform soil"
import random, sys
from synthetic import *
# Uniform in at least this many of 20 surveys.
least = {0.01: 20, 0.03: 19, 0.05: 18}
rng = random.Random(7)
failures = []
for n, spacings in SURVEYS.items():
    for noise, needed in least.items():
        uniform = sum(not layered(spacings, noisy([100.0] * n, noise, rng))
                      for _ in range(DRAWS))
        print(f"n {n} noise {noise:.0%}: {uniform}/{DRAWS} uniform")
        if uniform < needed:
            failures.append(f"n {n} noise {noise}: {uniform} of {DRAWS}")
if failures:
    sys.exit("FAIL: too few uniform: " + "; ".join(failures))
PY
}

test_two_surveys_of_few_readings() {
  # A rise from 107 to 382 ohm-m over four readings is a layer; 99.9, 88.0 and 110.6 ohm-m
  # scatter about one soil (the middle reading below both others: no two-layer curve).
  run survey --spacing 1,2,4,8 --resistance 17.1,11.26,8.797,7.593 --format json
  expect_eq "$STATUS" 0 "status of the rising survey"
  expect_quiet_stderr "the rising survey"
  py "$OUT" <<'PY' || fail "the rising survey is not layered: $(<"$OUT")"
import json, sys
fit = json.loads(open(sys.argv[1]).read())
assert fit["layer_depth_m"] is not None and fit["lower_resistivity_ohm_m"] > 382, fit
PY
  run survey --spacing 1,4,16 --resistance 15.9,3.5,1.1 --format json
  expect_eq "$STATUS" 0 "status of the scattered survey"
  expect_eq "$(<"$ERR")" "soilohms survey: warning: the readings show no second layer within \
their scatter; the soil is taken as uniform" "the scattered survey's warning"
  py "$OUT" <<'PY' || fail "the scattered survey is not uniform: $(<"$OUT")"
import json, math, sys
fit = json.loads(open(sys.argv[1]).read())
mean = math.exp(sum(math.log(2 * math.pi * a * r) for a, r in
                    ((1, 15.9), (4, 3.5), (16, 1.1))) / 3)
assert fit["layer_depth_m"] is None and abs(fit["upper_resistivity_ohm_m"] / mean - 1) < 1e-12, fit
PY
}

run_all_tests
echo "survey layers: all passed"
