#!/usr/bin/env python3
"""Checks plot_sample's SVG charts with real tools: xmllint accepts them, rsvg-convert
renders them to PNG, and python's XML parser reads them back: every polyline vertex,
mapped back through the axis ticks the image itself shows, lands within a pixel of the
row it was drawn from, a faulted row breaks its line, and the text comes back as given
(a legend label too long for one line in two). A chart on logarithmic axes is mapped back
through its decades, its minor ticks fall on 2 to 9 times a decade, and a dashed series is
dashed in the plot and in the legend.

Usage: svg_check.py PLOT_SAMPLE WORK_DIRECTORY
"""
import math
import os
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
NAN = float("nan")


def radial_study():
    """Made-up resistances against the radial count for three lengths; one faulted."""
    rows = []
    for length in (5, 10, 20):
        for count in range(1, 81):
            resistance = 100 / (2 * math.pi * length) * (1 + 6 / count) + 30 / (length * count)
            if length == 10 and count in (37, 38):
                resistance = NAN
            rows.append((f"length_m={length}", count, resistance))
    title = 'radials: resistivity 100 ohm_m, diameter 2 mm, depth 100 mm & "wire" <bare>'
    return title, "count", "resistance_ohm", rows


def flat_and_lonely():
    """A flat series, and one whose only drawn points stand alone between faults."""
    rows = [("flat <a&b>", x, 12.5) for x in (5, 10, 15, 20, 25, 30)]
    rows += [("lonely", 5, 3), ("lonely", 10, NAN), ("lonely", 15, 4), ("lonely", 20, NAN),
             ("lonely", 25, 2.5), ("lonely", 30, 2.75)]
    return "rods: 'quoted'", "length_m", "resistance_ohm", rows


def long_labels():
    """Legend labels too long for one line, told apart only by their ends."""
    rows = [(f"spacing_m={s}, resistivity_ohm_m={rho}", x, rho / s / x)
            for s in (3, 6) for rho in (100, 200) for x in (1, 1.5, 2, 2.5, 3)]
    return "rods: diameter_mm=16", "length_m", "one_rod_ohm", rows


def soil_sounding():
    """Made-up apparent resistivities across spacings from 0.5 to 200 m on logarithmic axes,
    one faulted, beside a dashed limit."""
    rows = []
    for spacing in (0.5, 1, 2, 5, 10, 20, 50, 100, 200):
        resistivity = NAN if spacing == 20 else 80 * (1 + spacing) ** 0.6
        rows.append(("measured", spacing, resistivity))
        rows.append(("limit", spacing, 400))
    options = {"logx": True, "logy": True, "dashed": ["limit"]}
    return "wenner: pin depth 0.1 m", "spacing_m", "resistivity_ohm_m", rows, options


def write_input(path, title, x_label, y_label, rows, options=None):
    options = options or {}
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"title\t{title}\nxlabel\t{x_label}\nylabel\t{y_label}\n")
        for flag in ("logx", "logy"):
            if options.get(flag):
                f.write(flag + "\n")
        for series, x, y in rows:
            f.write(f"point\t{series}\t{x!r}\t{y!r}\n")
        for series in options.get("dashed", []):
            f.write(f"dashed\t{series}\n")


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def run(command, stdin_path=None):
    with open(stdin_path or os.devnull, "rb") as stdin:
        return subprocess.run(command, stdin=stdin, capture_output=True, text=True)


def plot_area(root):
    """The plot area's edges: left, right, top, bottom."""
    rect = next(r for r in root.iter(SVG + "rect") if r.get("class") == "plot-area")
    left, top = float(rect.get("x")), float(rect.get("y"))
    return left, left + float(rect.get("width")), top, top + float(rect.get("height"))


def tick_mapping(root, axis):
    """The value-to-pixel mapping read off the ticks the image shows, in equal steps or, when
    the ticks lie in decades, logarithmic; the first and last ticks must sit on the plot
    area's edges."""
    ticks = []
    for group in root.iter(SVG + "g"):
        if group.get("class") == f"{axis}-tick":
            line, text = group.find(SVG + "line"), group.find(SVG + "text")
            ticks.append((float(text.text), float(line.get("x1" if axis == "x" else "y1"))))
    check(len(ticks) >= 2, f"fewer than two {axis} ticks")
    (v0, p0), (v1, p1) = ticks[0], ticks[-1]
    left, right, top, bottom = plot_area(root)
    edges = (left, right) if axis == "x" else (bottom, top)
    check(abs(p0 - edges[0]) < 0.2 and abs(p1 - edges[1]) < 0.2,
          f"{axis} ticks at {p0}..{p1}, the plot area's edges at {edges}")
    scales = [lambda value: value]
    if all(value > 0 for value, _ in ticks):
        scales.append(math.log10)
    for scaled in scales:
        rate = (p1 - p0) / (scaled(v1) - scaled(v0))
        if all(abs(p0 + (scaled(value) - scaled(v0)) * rate - pixel) < 0.2
               for value, pixel in ticks):
            return lambda value, s=scaled, r=rate: p0 + (s(value) - s(v0)) * r
    fail(f"the {axis} ticks lie neither in equal steps nor in decades: {ticks}")


def check_minor_ticks(root, axis, to_pixel):
    """Each minor tick is short and sits at 2 to 9 times a power of ten."""
    ticks = [line for line in root.iter(SVG + "line") if line.get("class") == f"{axis}-minor-tick"]
    check(ticks, f"no {axis} minor ticks on a logarithmic axis")
    for line in ticks:
        pixel = float(line.get("x1" if axis == "x" else "y1"))
        decade = None
        for exponent in range(-30, 31):
            for times in range(2, 10):
                if abs(to_pixel(times * 10.0 ** exponent) - pixel) < 0.2:
                    decade = exponent
        check(decade is not None, f"{axis} minor tick at {pixel} is not 2..9 times a decade")


def runs_of(points):
    """The unbroken runs of drawn points, split where y is missing."""
    runs, run = [], []
    for x, y in points:
        if math.isfinite(y):
            run.append((x, y))
        elif run:
            runs.append(run)
            run = []
    if run:
        runs.append(run)
    return runs


def check_series(group, label, points, to_pixel_x, to_pixel_y):
    check((group.find(SVG + "title").text or "") == label, f"series title {label!r}")
    polylines = [[tuple(map(float, vertex.split(","))) for vertex in p.get("points").split()]
                 for p in group.iter(SVG + "polyline")]
    circles = [(float(c.get("cx")), float(c.get("cy"))) for c in group.iter(SVG + "circle")]
    runs = runs_of(points)
    lines = [run for run in runs if len(run) > 1]
    check(len(polylines) == len(lines), f"{label}: {len(polylines)} polylines for {len(lines)} runs")
    for polyline, run in zip(polylines, lines):
        check(len(polyline) == len(run), f"{label}: a polyline of {len(polyline)} for {len(run)}")
        for (px, py), (x, y) in zip(polyline, run):
            check(abs(px - to_pixel_x(x)) <= 1 and abs(py - to_pixel_y(y)) <= 1,
                  f"{label}: vertex {px},{py} is not within a pixel of ({x}, {y})")
    for run in runs:
        if len(run) == 1:
            x, y = run[0]
            check(any(abs(cx - to_pixel_x(x)) <= 1 and abs(cy - to_pixel_y(y)) <= 1
                      for cx, cy in circles), f"{label}: lone point ({x}, {y}) not drawn")
    return group.get("stroke"), group.get("stroke-dasharray")


def texts_by_class(root):
    """Each class's texts, in order; a text of several lines (tspans) as one line."""
    texts = {}
    for text in root.iter(SVG + "text"):
        spans = [span.text for span in text.iter(SVG + "tspan")]
        for span in spans:
            check(len(span) <= 28, f"a line of {len(span)} characters: {span!r}")
        texts.setdefault(text.get("class"), []).append(" ".join(spans) if spans else text.text)
    return texts


def check_png(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "rsvg-convert wrote no PNG")
    check(struct.unpack(">II", head[16:24]) == (800, 500), "the PNG is not 800 x 500")


def check_dashes(root, groups, labels, dashed):
    """A dashed series and its legend stroke are dashed; the others, solid."""
    legend = next(g for g in root.iter(SVG + "g") if g.get("class") == "legend")
    swatches = list(legend.iter(SVG + "line"))
    for group, swatch, label in zip(groups, swatches, labels):
        expected = "6 4" if label in dashed else None
        check(group.get("stroke-dasharray") == expected, f"{label}: the line's dashes")
        check(swatch.get("stroke-dasharray") == expected, f"{label}: the legend's dashes")


def check_chart(sample, work, name, chart):
    title, x_label, y_label, rows, *rest = chart
    options = rest[0] if rest else {}
    tsv, svg, png = (os.path.join(work, name + ext) for ext in (".tsv", ".svg", ".png"))
    write_input(tsv, *chart)
    result = run([sample, "svg", svg], tsv)
    check(result.returncode == 0, f"{name}: plot_sample failed: {result.stderr}")
    result = run(["xmllint", "--noout", svg])
    check(result.returncode == 0, f"{name}: xmllint: {result.stderr}")
    result = run(["rsvg-convert", "-o", png, svg])
    check(result.returncode == 0 and not result.stderr, f"{name}: rsvg-convert: {result.stderr}")
    check_png(png)

    root = ET.parse(svg).getroot()
    texts = texts_by_class(root)
    check(" ".join(texts["title"]) == title, f"{name}: title {texts['title']}")
    check(texts["x-label"] == [x_label] and texts["y-label"] == [y_label], f"{name}: axis labels")
    labels = list(dict.fromkeys(series for series, _, _ in rows))
    check(texts["legend-label"] == labels, f"{name}: legend {texts['legend-label']}")

    to_pixel_x, to_pixel_y = tick_mapping(root, "x"), tick_mapping(root, "y")
    groups = [g for g in root.iter(SVG + "g") if g.get("class") == "series"]
    check(len(groups) == len(labels), f"{name}: {len(groups)} series drawn for {len(labels)}")
    strokes = [check_series(group, label, [(x, y) for s, x, y in rows if s == label],
                            to_pixel_x, to_pixel_y) for group, label in zip(groups, labels)]
    check(len(set(strokes)) == len(strokes), f"{name}: series share a stroke: {strokes}")
    check_dashes(root, groups, labels, options.get("dashed", []))
    for axis, to_pixel in (("x", to_pixel_x), ("y", to_pixel_y)):
        if options.get("log" + axis):
            check_minor_ticks(root, axis, to_pixel)


def check_refusal(sample, work, name, rows, message, options=None):
    tsv, svg = os.path.join(work, name + ".tsv"), os.path.join(work, name + ".svg")
    write_input(tsv, "radials", "length_m", "resistance_ohm", rows, options)
    if os.path.exists(svg):
        os.remove(svg)
    result = run([sample, "svg", svg], tsv)
    check(result.returncode == 1 and message in result.stderr, f"{name}: {result.stderr!r}")
    check(not os.path.exists(svg), f"{name}: an SVG was written")


def main():
    sample, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    check_chart(sample, work, "radial_study", radial_study())
    check_chart(sample, work, "flat_and_lonely", flat_and_lonely())
    check_chart(sample, work, "long_labels", long_labels())
    check_chart(sample, work, "soil_sounding", soil_sounding())
    check_refusal(sample, work, "one_point", [("", 5, 12)],
                  "a plot needs a sweep of at least two points")
    check_refusal(sample, work, "all_faulted", [("", 5, NAN), ("", 10, NAN)],
                  "every result faulted: nothing to plot")
    check_refusal(sample, work, "log_of_zero", [("", 1, 0), ("", 10, 5)],
                  "a logarithmic y axis needs values above zero; 0 is not", {"logy": True})
    print("SVG charts check out; PNGs in", work)


if __name__ == "__main__":
    main()
