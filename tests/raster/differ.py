#!/usr/bin/env python3
"""Compares random shapes drawn by our canvas with the GDI reference's.

A developer's tool, not a test: it needs the GDI reference (gdi-oracle,
beside the repository in ../shared/gdi-oracle, or the program named by
$GDI_ORACLE), which runs under Wine. It makes random cases in the
reference's command language over every shape (framerect, rectangle,
ellipse, roundrect, polygon in both fill modes, arc, pie, chord, lines and
polylines) with thin and wide pens, both modes and every brush, over boxes
given either way round, empty, leaving the surface, tall and narrow or
wide and flat, round-rect corners tiny or larger than the box and arc
radials in every octant or coinciding; runs them in batches through the
reference and through canvas-replay (the build's, or $CANVAS_REPLAY) and
prints, per shape, how many cases were compared and how many differed.
Each differing case is written to the output folder as a script that both
sides run, with the reference's answer beside it:

    tests/raster/differ.py --count 4000 --seed 1 --out /some/dir [--shape ellipse]

A case's name tells its shape and features, so a class of differences
shows as names in common; `--shape` narrows a run to one shape.

Two kinds of difference are the reference's own and are counted apart:
a filled ellipse or round rectangle whose corner ellipse is so narrow that
its outline leaves rows out gets, in those rows, spans from memory the
reference never wrote; and an arc, chord or pie in a box so large that the
reference's 32-bit products overflow picks its ends on other rays than
those given. Boxes are kept below a few tens of thousands of pixels: the
reference slows on larger ones and overflows on millions.
"""
import argparse
import collections
import os
import random
import subprocess
import sys

from record import missed_rows, quarter

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.environ.get("GDI_ORACLE", os.path.join(HERE, "..", "..", "..", "shared", "gdi-oracle", "run"))
REPLAY = os.environ.get("CANVAS_REPLAY", os.path.join(HERE, "..", "..", "build", "default", "tools", "canvas-replay",
                                                      "canvas-replay"))
STYLES = ["solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"]
SHAPES = ["framerect", "rectangle", "ellipse", "roundrect", "polygon", "arc", "pie", "chord", "lines", "polyline"]
SIZE = 32
# Seconds a batch may take; the reference's arithmetic overflows on boxes
# millions of pixels across and can then run on without end.
TIMEOUT = 300


def box(rng):
    """A box and the name of its kind: ordinary, empty or one pixel in a
    direction, tall and narrow, wide and flat, leaving the surface or far
    larger; its corners given either way round."""
    kind = rng.choice(["plain", "plain", "plain", "thin", "narrow", "flat", "leaving", "far", "huge"])
    if kind == "plain":
        w, h = rng.randrange(3, 28), rng.randrange(3, 28)
    elif kind == "thin":
        w, h = rng.choice([(rng.randrange(0, 3), rng.randrange(0, 20)), (rng.randrange(0, 20), rng.randrange(0, 3))])
    elif kind == "narrow":
        w, h = rng.randrange(2, 8), rng.randrange(14, 60)
    elif kind == "flat":
        w, h = rng.randrange(14, 60), rng.randrange(2, 8)
    elif kind == "leaving":
        w, h = rng.randrange(10, 60), rng.randrange(10, 60)
    elif kind == "far":
        w, h = rng.randrange(100, 5000), rng.randrange(100, 5000)
    else:
        w, h = rng.randrange(5000, 60000), rng.randrange(5000, 60000)
    if kind == "huge":
        l, t = -rng.randrange(0, w), -rng.randrange(0, h)
    elif kind in ("leaving", "far"):
        l, t = rng.randrange(-w, SIZE), rng.randrange(-h, SIZE)
    else:
        l, t = rng.randrange(-2, max(-1, SIZE - w + 2)), rng.randrange(-2, max(-1, SIZE - h + 2))
    r, b = l + w, t + h
    order = rng.randrange(4)
    if order & 1:
        l, r = r, l
    if order & 2:
        t, b = b, t
    return (l, t, r, b), kind + ("/swapped" if order else "")


def radial(rng, l, t, r, b):
    """A point fixing an arc's radial: in any octant about the centre, on an
    axis or a diagonal, at the centre itself, near or far."""
    cx2, cy2 = l + r, t + b
    kind = rng.choice(["any", "any", "axis", "diagonal", "centre", "far"])
    if kind == "centre":
        return cx2 // 2, cy2 // 2, kind
    if kind == "any":
        return rng.randrange(-10, SIZE + 10), rng.randrange(-10, SIZE + 10), kind
    d = rng.randrange(1, 40) if kind != "far" else rng.randrange(1000, 100000)
    sx, sy = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (1, -1), (-1, 1), (-1, -1)]) \
        if kind != "axis" else rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1)])
    return cx2 // 2 + sx * d, cy2 // 2 + sy * d, kind


def shape_command(rng, shape):
    """One drawing command of the given shape and the names of its features."""
    if shape in ("lines", "polyline", "polygon"):
        n = rng.choice([rng.randrange(2, 9), rng.randrange(2, 30)]) if shape != "lines" else rng.randrange(2, 5)
        far = rng.random() < 0.15
        span = 3000 if far else SIZE + 16
        pts = [(rng.randrange(-span // 2 if far else -8, span), rng.randrange(-span // 2 if far else -8, span))
               for _ in range(n)]
        feats = ["far"] if far else []
        if rng.random() < 0.1:
            pts.insert(rng.randrange(len(pts)), pts[rng.randrange(len(pts))])
            feats.append("repeated")
        if shape == "lines":
            cmds = [f"moveto {pts[0][0]} {pts[0][1]}"] + [f"lineto {x} {y}" for x, y in pts[1:]]
            return cmds, feats
        return [f"{shape} " + " ".join(f"{x} {y}" for x, y in pts)], feats
    (l, t, r, b), kind = box(rng)
    feats = [kind]
    if shape in ("framerect", "rectangle", "ellipse"):
        return [f"{shape} {l} {t} {r} {b}"], feats
    if shape == "roundrect":
        ck = rng.choice(["tiny", "plain", "plain", "larger", "negative", "zero"])
        w, h = abs(r - l), abs(b - t)
        if ck == "tiny":
            ew, eh = rng.randrange(0, 4), rng.randrange(0, 4)
        elif ck == "plain":
            ew, eh = rng.randrange(2, max(3, w)), rng.randrange(2, max(3, h))
        elif ck == "larger":
            ew, eh = rng.randrange(w, 2 * w + 10), rng.randrange(h, 2 * h + 10)
        elif ck == "negative":
            ew, eh = -rng.randrange(0, max(1, w)), -rng.randrange(0, max(1, h))
        else:
            ew, eh = rng.choice([(0, rng.randrange(0, 12)), (rng.randrange(0, 12), 0)])
        return [f"roundrect {l} {t} {r} {b} {ew} {eh}"], feats + ["corner-" + ck]
    x1, y1, k1 = radial(rng, l, t, r, b)
    if rng.random() < 0.12:
        x2, y2, k2 = x1, y1, "same"
    else:
        x2, y2, k2 = radial(rng, l, t, r, b)
    return [f"{shape} {l} {t} {r} {b} {x1} {y1} {x2} {y2}"], feats + [f"radials-{k1}-{k2}"]


def make_case(rng, shape):
    pen = rng.choice([0, 1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])
    mode = rng.choice(["copy", "copy", "xor"])
    style = rng.choice(STYLES)
    w, h = rng.choice([(SIZE, SIZE), (SIZE, SIZE), (SIZE, SIZE), (40, 12), (12, 40), (5, 5)])
    cmds = [f"surface {w} {h}", f"fill {rng.choice(['FFFFFF', '000000', '808080', '336699'])}",
            "bkmode transparent", f"mode {mode}", f"pen {pen} 0000FF", f"brush {style} 00FF00"]
    feats = [f"pen{pen}", mode, style]
    if shape == "polygon":
        fill = rng.choice(["alternate", "winding"])
        cmds.append(f"fillmode {fill}")
        feats.append(fill)
    draw, more = shape_command(rng, shape)
    if rng.random() < 0.15:
        # A shape drawn over another, each through the draw op.
        under, _ = shape_command(rng, rng.choice(SHAPES))
        draw = under + draw
        more.append("over")
    return "/".join([shape] + feats + more), cmds + draw + ["dump"]


def stray_rows(command, cmds):
    """The rows where the reference may paint stray spans: a filled ellipse
    or round rectangle whose corner ellipse is so tall and narrow that its
    walk leaves rows out gets, in those rows, spans from memory the
    reference never wrote (they change with what was drawn before)."""
    words = command.split()
    if words[0] not in ("ellipse", "roundrect") or any(c.startswith("brush clear") for c in cmds):
        return set()
    l, t, r, b = map(int, words[1:5])
    l, r, t, b = min(l, r), max(l, r), min(t, b), max(t, b)
    w, h = r - l, b - t
    ew, eh = (w, h) if words[0] == "ellipse" else (min(w, abs(int(words[5]))), min(h, abs(int(words[6]))))
    m = missed_rows(ew, eh)
    return set(range(t, t + m)) | set(range(b - m, b))


def wrapped(v):
    """v as a 32-bit signed product wraps."""
    v &= 0xFFFFFFFF
    return v - (1 << 32) if v >= 1 << 31 else v


def ray_point(points, x, y, product):
    """The index of the outline's first point at or past the ray (x, y), y
    pointing up, the comparisons' products taken through `product`."""
    n = len(points)

    def first(past):
        return next((i for i, (px, py) in enumerate(points) if past(px, py)), n)
    if y >= 0:
        if x >= 0:
            return first(lambda px, py: product(px * y) <= product(py * x))
        return 2 * n - first(lambda px, py: product(px * y) < product(py * -x))
    if x >= 0:
        return 4 * n - first(lambda px, py: product(px * -y) <= product(py * x))
    return 2 * n + first(lambda px, py: product(px * -y) < product(py * -x))


def rays_overflow(command):
    """Whether the reference picks an arc's ends by products that overflow
    32 bits (a huge box and a far ray), and so ends it on other rays."""
    words = command.split()
    if words[0] not in ("arc", "pie", "chord"):
        return False
    l, t, r, b, x1, y1, x2, y2 = map(int, words[1:])
    l, r, t, b = min(l, r), max(l, r), min(t, b), max(t, b)
    w, h = r - l, b - t
    if w < 1 or h < 1:
        return False
    points = [(x - w // 2, y - h // 2) for x, y in quarter(w, h)]
    cx, cy = l + w // 2, t + h // 2
    return any(ray_point(points, px - cx, cy - py, lambda v: v) != ray_point(points, px - cx, cy - py, wrapped)
               for px, py in ((x1, y1), (x2, y2)))


def differing_rows(want, got):
    return {y for y, (a, b) in enumerate(zip(want.split("\n")[1:], got.split("\n")[1:])) if a != b}


def run(program, cases):
    """The program's dumps of the cases, one text per case; None if it failed."""
    script = "".join(line + "\n" for _, cmds in cases for line in cmds)
    try:
        done = subprocess.run([program], input=script, capture_output=True, text=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return None
    if done.returncode != 0:
        return None
    out = dumps(done.stdout.replace("\r\n", "\n").split("\n"))
    if len(out) != len(cases):
        sys.exit(f"{program}: {len(out)} dumps for {len(cases)} cases")
    return out


def reference(cases):
    """The reference's dumps; None for each case it fails on (a crash or a
    hang ends its run, so a failing batch is halved until the case is found)."""
    out = run(ORACLE, cases)
    if out is not None:
        return out
    if len(cases) == 1:
        return [None]
    half = len(cases) // 2
    return reference(cases[:half]) + reference(cases[half:])


def dumps(lines):
    """Splits a run's output into its dumps, one text per case."""
    out, pos = [], 0
    while pos < len(lines) and lines[pos]:
        rows = int(lines[pos].split()[2])
        out.append("\n".join(lines[pos:pos + rows + 1]))
        pos += rows + 1
    return out


def picture(want, got):
    """The two dumps side by side as comments, a letter per colour, with
    the differing pixels marked."""
    rows_w, rows_g = [r.split() for r in want.split("\n")[1:]], [r.split() for r in got.split("\n")[1:]]
    letters = {}

    def letter(c):
        return letters.setdefault(c, ".abcdefghijklmnopqrstuvwxyz"[min(len(letters), 26)])
    out = []
    for rw, rg in zip(rows_w, rows_g):
        marks = "".join(" " if a == b else "X" for a, b in zip(rw, rg))
        out.append("# " + "".join(map(letter, rw)) + "  " + "".join(map(letter, rg)) + "  " + marks + "\n")
    return "".join(out) + "# " + " ".join(f"{v}={k}" for k, v in letters.items()) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--count", type=int, default=1000, help="cases per shape")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--shape", action="append", choices=SHAPES, help="only these shapes (repeatable)")
    ap.add_argument("--batch", type=int, default=500, help="cases per run of each side")
    ap.add_argument("--out", help="folder for the differing cases")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    shapes = args.shape or SHAPES
    cases = [make_case(rng, s) for s in shapes for _ in range(args.count)]
    rng.shuffle(cases)
    compared, differed, strays, overflows = (collections.Counter() for _ in range(4))
    failures, crashed = [], []
    for start in range(0, len(cases), args.batch):
        batch = cases[start:start + args.batch]
        want, got = reference(batch), run(REPLAY, batch)
        if got is None:
            sys.exit(f"{REPLAY} failed on the batch at {start}")
        for (name, cmds), w, g in zip(batch, want, got):
            shape = name.split("/")[0]
            if w is None:
                crashed.append((name, cmds))
                continue
            compared[shape] += 1
            if w == g:
                continue
            if differing_rows(w, g) <= set().union(*(stray_rows(c, cmds) for c in cmds)):
                strays[shape] += 1
                continue
            if any(rays_overflow(c) for c in cmds):
                overflows[shape] += 1
                continue
            differed[shape] += 1
            failures.append((name, cmds, w, g))
    for s in shapes:
        print(f"{s:10} {compared[s]:6} compared {differed[s]:6} differ"
              f" (besides {strays[s]} with stray spans only and {overflows[s]} with overflowing rays)")
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        for i, (name, cmds, w, g) in enumerate(failures):
            with open(os.path.join(args.out, f"{i:05}.case"), "w") as f:
                f.write(f"# {name}\n" + "".join(c + "\n" for c in cmds) + picture(w, g))
    for name, *_ in failures[:40]:
        print(name)
    for name, cmds in crashed:
        print(f"the reference failed on {name}: {cmds[-3:-1]}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
