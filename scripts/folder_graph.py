#!/usr/bin/env python3
"""Prints which src/ folders include which, and any cycle among them.

Each line is `folder -> other`: some file in `folder` includes a header of
`other`; `-v` adds the files. The few arrows that point up on purpose are
named, with the reason, under "Arrows that point up" in docs/ARCHITECTURE.md;
they are left out of the cycle search. Any other cycle, or a named arrow that
no longer exists, makes the script exit 1.

`--check-doc` also fails when the graph drawn at the end of
docs/ARCHITECTURE.md differs from the includes; `--update-doc` redraws it.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
DOC = ROOT / "docs" / "ARCHITECTURE.md"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)
UPWARD = re.compile(r"^- `([a-z_]+) → ([a-z_]+)`", re.MULTILINE)


def folder_edges():
    edges = {}
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(SRC).parts[0]
        for target in set(INCLUDE.findall(path.read_text(encoding="utf-8"))):
            if target != folder and (SRC / target).is_dir():
                edges.setdefault(folder, {}).setdefault(target, set()).add(path)
    return edges


def documented_upward_arrows():
    text = DOC.read_text(encoding="utf-8")
    section = text.split("## Arrows that point up", 1)[1].split("\n## ", 1)[0]
    return set(UPWARD.findall(section))


def find_cycle(graph):
    """One cycle as a list of folders, or None (depth-first, colours)."""
    state, stack = {}, []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def drawn_graph(edges):
    return "".join(f"{folder} -> {target}\n" for folder in sorted(edges) for target in sorted(edges[folder]))


def check_doc(edges, update):
    """False when the doc's drawing is stale (and not updated)."""
    text = DOC.read_text(encoding="utf-8")
    head, rest = text.split("## The folder graph", 1)
    intro, drawing = rest.split("```\n", 1)
    old, tail = drawing.split("```\n", 1)
    new = drawn_graph(edges)
    if old == new:
        return True
    if update:
        DOC.write_text(head + "## The folder graph" + intro + "```\n" + new + "```\n" + tail, encoding="utf-8")
        return True
    print("docs/ARCHITECTURE.md draws another folder graph: run scripts/folder_graph.py --update-doc",
          file=sys.stderr)
    return False


def main():
    edges = folder_edges()
    for folder in sorted(edges):
        for target in sorted(edges[folder]):
            print(f"{folder} -> {target}")
            if "-v" in sys.argv:
                for f in sorted(edges[folder][target]):
                    print(f"    {f.relative_to(ROOT)}")
    if ("--check-doc" in sys.argv or "--update-doc" in sys.argv) and not check_doc(
            edges, "--update-doc" in sys.argv):
        return 1
    upward = documented_upward_arrows()
    gone = sorted(a for a in upward if a[1] not in edges.get(a[0], {}))
    for source, target in gone:
        print(f"named as pointing up but gone: {source} -> {target}", file=sys.stderr)
    graph = {f: {t for t in targets if (f, t) not in upward} for f, targets in edges.items()}
    cycle = find_cycle(graph)
    if cycle:
        print("cycle: " + " -> ".join(cycle), file=sys.stderr)
    if cycle or gone:
        return 1
    print(f"no cycle (besides the {len(upward)} arrows named as pointing up)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
