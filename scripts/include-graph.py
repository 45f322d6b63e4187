#!/usr/bin/env python3
"""The include graph between the framework's packages, and its circles.

Usage: scripts/include-graph.py [--depth N] [--headers] [-v] [SRC_DIR]

A package is the directory of a file under SRC_DIR/framework, cut to its first N parts (default:
the whole directory, e.g. system/debug/console; --depth 1 gives core, display, system, ...). An
edge A -> B stands for a file of A that includes a header of B; --headers counts the includes of
headers only. Prints every circle (a set of packages that reach each other, Tarjan's strongly
connected components), with the includes behind each edge when -v; exit status 1 when there is one.
"""
import collections
import os
import re
import sys


def main(argv):
    depth, headers, verbose, root = 99, False, False, "src"
    args = iter(argv)
    for arg in args:
        if arg == "--depth":
            depth = int(next(args))
        elif arg == "--headers":
            headers = True
        elif arg == "-v":
            verbose = True
        else:
            root = arg
    include = re.compile(r'^\s*#\s*include\s+"framework/([^"]+)"')
    base = os.path.join(root, "framework")

    def package(relative):
        parts = relative.split("/")[:-1]
        return "/".join(parts[:depth]) if parts else "."

    edges = collections.defaultdict(lambda: collections.defaultdict(list))
    for directory, _, files in os.walk(base):
        for name in files:
            if not name.endswith((".hpp",) if headers else (".hpp", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, base)
            with open(path, encoding="utf-8", errors="replace") as source:
                for line in source:
                    found = include.match(line)
                    if found and package(found.group(1)) != package(relative):
                        edges[package(relative)][package(found.group(1))].append(relative + " -> " + found.group(1))

    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def strong(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                strong(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(set(edges) | {b for a in edges for b in edges[a]}):
        if v not in index:
            strong(v)
    for circle in circles:
        print("circle: " + " ".join(circle))
        if verbose:
            for a in circle:
                for b in circle:
                    if b in edges.get(a, {}):
                        shown = edges[a][b]
                        print(f"  {a} -> {b}: " + "; ".join(shown[:3]) + (" ..." if len(shown) > 3 else ""))
    if not circles:
        print("no circle")
    return 1 if circles else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
