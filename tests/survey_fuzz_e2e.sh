#!/usr/bin/env bash
# soilohms survey fed random command lines and readings files, seeded: tiny, huge, subnormal
# and repeated spacings and resistances, ranges, pin depths, every output and both charts.
# Whatever it is given it ends by itself: 0 with rows (and only warnings and notes besides),
# or one line on standard error and a status that says why; never a signal, an uncaught
# exception or a NaN in the rows. Usage: survey_fuzz_e2e.sh PATH_TO_SOILOHMS
. "$(dirname "$0")/tmux_harness.sh"
harness_setup "$1"
. "$(dirname "$0")/commands_harness.sh"

test_no_command_line_ends_it_badly() {
  py "$SOILOHMS" "$HARNESS_DIR" <<'PY' || fail "random surveys"
import random, subprocess, sys

soilohms, work = sys.argv[1:3]
rng = random.Random(20250312)
EDGES = ["0", "-1", "1e308", "1.7e308", "4e-320", "1e-310", "5e-324", "1e-300", "1e300"]


def number():
    if rng.random() < 0.1:
        return rng.choice(EDGES)
    exponent = rng.uniform(-3, 3) if rng.random() < 0.8 else rng.uniform(-320, 308)
    return "%.4g" % 10 ** exponent


def values(count, units):
    if rng.random() < 0.1:
        return number() + ":" + number() + (":" + number() if rng.random() < 0.5 else "")
    if rng.random() < 0.15:
        return ",".join([number()] * count) + rng.choice(units)
    return ",".join(number() for _ in range(count)) + rng.choice(units)


def command():
    count = rng.choice([3, 3, 4, 4, 5, 6, 7, 10, 2, rng.randint(0, 40)])
    arguments = [soilohms, "survey"]
    if rng.random() < 0.2:
        path = f"{work}/fuzz.csv"
        with open(path, "w") as f:
            f.write("spacing_%s,resistance_ohm\n" % rng.choice(["m", "ft", "in", "mm", "cm"]))
            f.writelines(f"{number()},{number()}\n" for _ in range(count))
        arguments += ["--readings", path]
    else:
        arguments += ["--spacing", values(count, ["", "", "ft", "in", "cm", "mm", "m"]),
                      "--resistance", values(count, ["", "", "ohm"])]
    if rng.random() < 0.2:
        arguments += ["--pin-depth", number()]
    if rng.random() < 0.3:
        arguments += ["--residuals"]
    arguments += ["--format", rng.choice(["table", "csv", "json"])]
    chart = rng.random()
    if chart < 0.3:
        arguments += ["--plot", "-"]
    elif chart < 0.5:
        arguments += ["--plot", f"{work}/fuzz.svg"]
    return arguments


failures = []
for _ in range(400):
    arguments = command()
    run = subprocess.run(arguments, capture_output=True, text=True, timeout=20, errors="replace")
    lines = run.stderr.splitlines()
    remarks = all(line.startswith(("soilohms survey: warning: ", "soilohms survey: note: "))
                  for line in lines)
    problem = None
    if run.returncode not in (0, 1, 2, 200, 205, 207, 208):
        problem = f"status {run.returncode}"
    elif run.returncode == 0 and not remarks:
        problem = "standard error beside the rows"
    elif run.returncode != 0 and (len(lines) != 1 or run.stdout):
        problem = "not one line alone"
    elif "--plot" not in arguments or "-" != arguments[-1]:
        if "nan" in run.stdout.lower() or "inf" in run.stdout.lower():
            problem = "NaN or infinity in the rows"
    if problem:
        failures.append(f"{problem}: {' '.join(arguments[1:])}: {run.stderr[-300:]}")
if failures:
    sys.exit("FAIL: " + "\nFAIL: ".join(failures[:10]))
PY
}

run_all_tests
echo "survey fuzz: all passed"
