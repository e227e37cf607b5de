#!/usr/bin/env python3
"""The layers of the source, as its #include lines show them.

Each folder may include only from the folders below it, and within commands/ the engine
includes nothing of the command tables above it, and no two files include each other, even
by way of others. Prints each breach and exits 1 when there is one.
Usage: include_layers.py SOURCE_DIR
"""
import os
import re
import sys

# Each folder, and the folders it may include from, besides itself.
BELOW = {
    "commands/engine": {"formulas", "numbers", "plot", "elementary"},
}
INCLUDE = re.compile(r'#include "([a-z_/]+)\.h"')


def modules(root, folder):
    """Every source file of `folder` (not its tests), by path without its extension, and
    the modules of the whole tree it includes."""
    found = {}
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in names:
            if not name.endswith((".h", ".cpp")) or "_test" in name:
                continue
            path = os.path.join(directory, name)
            module = os.path.relpath(path, root).rsplit(".", 1)[0]
            with open(path, encoding="utf-8") as source:
                included = set(INCLUDE.findall(source.read())) - {module}
            found.setdefault(module, set()).update(included)
    return found


def cycles(graph):
    """The groups of modules that include one another (Tarjan's strongly connected
    components of more than one module)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(module):
        index[module] = low[module] = len(index)
        stack.append(module)
        on_stack.add(module)
        for other in graph.get(module, ()):
            if other not in graph:
                continue
            if other not in index:
                visit(other)
                low[module] = min(low[module], low[other])
            elif other in on_stack:
                low[module] = min(low[module], index[other])
        if low[module] == index[module]:
            group = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                group.append(other)
                if other == module:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for module in sorted(graph):
        if module not in index:
            visit(module)
    return groups


def main():
    root = sys.argv[1]
    breaches = []
    for folder, allowed in BELOW.items():
        for module, included in sorted(modules(root, folder).items()):
            for other in sorted(included):
                home = other.rsplit("/", 1)[0]
                if home != folder and not any(home.startswith(below) for below in allowed):
                    breaches.append(f"{module} includes {other}, which stands above it")
    for group in cycles(modules(root, "commands")):
        breaches.append("these include one another: " + ", ".join(group))
    for breach in breaches:
        print(breach)
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
