#!/usr/bin/env python3
"""Records the golden pixel data of the raster tests.

Builds tables of drawing cases in the GDI reference's command language,
runs them all through the reference (gdi-oracle, beside the repository
in ../shared/gdi-oracle, or the program named by $GDI_ORACLE) and writes
one file per table to data/:

    case NAME
    <commands>
    expect
    <what the reference printed, each dump held by the pixels that differ
     from its background>
    end

A dump, printed as `dump W H` and H rows of W colours, is stored as

    dump W H B          B: the colour most of its pixels have
    Y X*N C X*N C ...   on row Y, N pixels of colour C from column X on

with one line for each row that has pixels other than B, in order, and
its runs in order; the rows and pixels left out are B. `pixel` lines are
kept as printed.

The reference runs under Wine, which ends its lines with CR LF; they are
stored with plain LF, as our replay prints them.
"""
import collections
import math
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ORACLE = os.environ.get("GDI_ORACLE", os.path.join(HERE, "..", "..", "..", "shared", "gdi-oracle", "run"))
DATA = os.path.join(HERE, "data")


def ring(radius):
    """The points on the square ring of the given radius around (0, 0),
    anticlockwise from the positive x axis: every octant, both axes and
    both diagonals, and the slopes whose midpoints are ties."""
    pts = [(x, y) for x in range(-radius, radius + 1) for y in range(-radius, radius + 1)
           if max(abs(x), abs(y)) == radius]
    return sorted(pts, key=lambda p: math.atan2(-p[1], p[0]) % (2 * math.pi))


def thin_lines():
    cases = []
    c = 8
    for width in (1, 0):
        for dx, dy in ring(7):
            if width == 0 and (dx + dy) % 3:
                continue
            cases.append((f"out/w{width}/{dx},{dy}", [
                "surface 17 17", f"pen {width} 0000FF", f"moveto {c} {c}", f"lineto {c + dx} {c + dy}", "dump"]))
    for dx, dy in ring(7):
        cases.append((f"in/{dx},{dy}", [
            "surface 17 17", "pen 1 FF0000", f"moveto {c + dx} {c + dy}", f"lineto {c} {c}", "dump"]))
    for dx, dy in ring(4):
        cases.append((f"short/{dx},{dy}", [
            "surface 11 11", "pen 1 00FF00", f"moveto 5 5", f"lineto {5 + dx} {5 + dy}", "dump"]))
    rng = random.Random(2)
    for i in range(40):
        x0, y0, x1, y1 = (rng.randrange(0, 24) for _ in range(4))
        cases.append((f"random/{i}/{x0},{y0}-{x1},{y1}", [
            "surface 24 24", "pen 1 000000", f"moveto {x0} {y0}", f"lineto {x1} {y1}", "dump"]))
    return cases


def edge_lines():
    cases = []
    for w in (0, 1, 2, 3, 4, 5, 6):
        cases.append((f"zero-length/w{w}", ["surface 12 12", f"pen {w} 0000FF", "moveto 5 6", "lineto 5 6", "dump"]))
    ends = [(-5, 3, 20, 9), (3, -7, 9, 25), (-30, -20, 40, 30), (20, 15, -10, -3), (-100000, 7, 100000, 7),
            (6, -100000, 6, 100000), (-100000, -99990, 100000, 100010), (100000, 3, -100000, 9),
            (-70000, 40000, 70000, -40000), (15, 2, 40, 8), (-10, -10, -1, -1), (12, 5, 16, 16)]
    for w in (1, 2, 3, 6):
        for i, (x0, y0, x1, y1) in enumerate(ends):
            cases.append((f"leaving/w{w}/{i}", [
                "surface 16 16", f"pen {w} FF00FF", f"moveto {x0} {y0}", f"lineto {x1} {y1}", "dump"]))
    # Far ends up to 10^7 away: much further, the reference's own arithmetic
    # overflows (the first case, named in the requirements, comes out right).
    extremes = [(-2147483648, 5, 2147483647, 5), (-10000000, 3, 9999999, 4), (5, -10000000, 4, 10000003),
                (-10000000, -10000000, 10000000, 10000000), (10000000, -9000000, -10000000, 10000000)]
    for w in (1, 3):
        for i, (x0, y0, x1, y1) in enumerate(extremes):
            cases.append((f"extreme/w{w}/{i}", [
                "surface 8 8", f"pen {w} 0000FF", f"moveto {x0} {y0}", f"lineto {x1} {y1}", "dump"]))
    cases.append(("huge-pen", ["surface 8 8", "pen 100000 0000FF", "moveto 3 3", "lineto 4 4", "dump"]))
    cases.append(("penpos/chain", ["surface 16 16", "pen 1 0000FF", "moveto 1 1", "lineto 10 3",
                                    "lineto 4 12", "lineto 1 1", "dump"]))
    return cases


def wide_lines():
    cases = []
    for w in (2, 3, 4, 5, 6):
        for i, (dx, dy) in enumerate(ring(6)):
            if i % 2 and w != 2 and w != 5:
                continue
            cases.append((f"w{w}/{dx},{dy}", [
                "surface 24 24", f"pen {w} 0000FF", f"moveto 11 12", f"lineto {11 + dx} {12 + dy}", "dump"]))
    rng = random.Random(3)
    for i in range(30):
        w = rng.randrange(2, 7)
        x0, y0, x1, y1 = (rng.randrange(2, 22) for _ in range(4))
        cases.append((f"random/{i}/w{w}", [
            "surface 24 24", f"pen {w} 00AA00", f"moveto {x0} {y0}", f"lineto {x1} {y1}", "dump"]))
    return cases


def xor_cases():
    cases = []
    rng = random.Random(4)
    for w in (0, 1, 2, 3, 4, 5, 6):
        pts = [rng.randrange(2, 22) for _ in range(10)]
        path = " ".join(map(str, pts))
        cases.append((f"polyline/w{w}", [
            "surface 24 24", "fill 00FF00", "mode xor", f"pen {w} FF00FF", f"polyline {path}", "dump"]))
        cases.append((f"twice/w{w}", [
            "surface 24 24", "fill 336699", "mode xor", f"pen {w} FFFFFF", f"polyline {path}",
            f"polyline {path}", "moveto 3 20", "lineto 19 4", "moveto 3 20", "lineto 19 4", "dump"]))
        cases.append((f"crossing/w{w}", [
            "surface 24 24", "mode xor", f"pen {w} 0000FF", "polyline 3 3 20 20 20 3 3 20 3 3", "dump"]))
        cases.append((f"lines/w{w}", [
            "surface 24 24", "mode xor", f"pen {w} 00FFFF", "moveto 4 4", "lineto 18 9", "lineto 5 19",
            "lineto 4 4", "dump"]))
    # Long paths: many parts of the stroke meet in one row.
    for w in (2, 5):
        pts = " ".join(str(rng.randrange(-4, 28)) for _ in range(120))
        cases.append((f"long-path/w{w}", [
            "surface 24 24", "fill 000080", "mode xor", f"pen {w} 00FFFF", f"polyline {pts}", "dump"]))
    return cases


def turtle_round(v):
    return int(round(v))  # halves to even, as the turtle's rounding


def cursor_points(x, y, heading, height=12):
    a = heading * (math.pi / 180)
    sn, cs = math.sin(a) * height, math.cos(a) * height
    p0 = (turtle_round(x + sn), turtle_round(y - cs))
    p1 = (turtle_round(x + cs), turtle_round(y + sn))
    p2 = (turtle_round(x - cs), turtle_round(y - sn))
    return [p0, p1, p2, p0]


def cursor_cases():
    cases = []
    spots = [(16.0, 16.0, 0), (16.5, 15.5, 1), (15.25, 16.75, 2), (16.0, 16.0, 3), (3.5, 28.0, 1)]
    for x, y, w in spots:
        step = 7.5 if w <= 1 else 22.5
        heading = 0.0
        while heading < 360:
            pts = " ".join(f"{px} {py}" for px, py in cursor_points(x, y, heading))
            cases.append((f"at{x},{y}/w{w}/h{heading}", [
                "surface 32 32", "fill FFFFFF", "mode xor", f"pen {w} FF0000", f"polyline {pts}", "dump"]))
            heading += step
    for heading in (0, 30, 45, 60, 90, 137.5, 200, 315):
        pts = " ".join(f"{px} {py}" for px, py in cursor_points(16.0, 16.0, heading))
        cases.append((f"restore/h{heading}", [
            "surface 32 32", "fill 808080", "mode xor", "pen 0 FF00FF", f"polyline {pts}", f"polyline {pts}",
            "dump"]))
    return cases


def brush_cases():
    cases = []
    styles = ["solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"]
    rects = [(3, 5, 18, 17), (1, 2, 20, 21), (7, 3, 12, 19), (-4, -3, 9, 11), (13, 14, 30, 40)]
    for s in styles:
        for i, (l, t, r, b) in enumerate(rects):
            cases.append((f"{s}/{i}", [
                "surface 20 20", "fill 00FF00", "bkmode transparent", f"brush {s} 0000FF",
                f"fillrect {l} {t} {r} {b}", "dump"]))
        cases.append((f"{s}/xor-mode", [
            "surface 20 20", "fill 00FF00", "bkmode transparent", "mode xor", f"brush {s} 0000FF",
            "fillrect 2 2 17 17", "dump"]))
    for i, (l, t, r, b) in enumerate([(9, 8, 2, 3), (2, 8, 9, 3), (9, 3, 2, 8), (13, 14, -3, -2)]):
        cases.append((f"solid/inverted/{i}", ["surface 12 12", "brush solid 0000FF", f"fillrect {l} {t} {r} {b}", "dump"]))
        cases.append((f"cross/inverted/{i}", ["surface 12 12", "bkmode transparent", "brush cross 0000FF",
                                              f"fillrect {l} {t} {r} {b}", "dump"]))
    cases.append(("solid/empty", ["surface 12 12", "brush solid 0000FF", "fillrect 4 4 4 9", "dump"]))
    return cases


def pixel_cases():
    reads = [(0, 0), (5, 3), (9, 7), (10, 3), (3, 8), (-1, 0), (0, -1), (2147483647, 0), (-2147483648, -2147483648)]
    cmds = ["surface 10 8", "fill 123456", "pen 1 0000FF", "moveto 0 3", "lineto 10 3"]
    cmds += [f"pixel {x} {y}" for x, y in reads]
    # A 0 x 0 surface is left out: the reference fails to create it and reads
    # the pixels of the device context's stand-in bitmap instead.
    return [("reads", cmds), ("empty", ["surface 0 0", "dump"])]


def shape_case(size, prelude, command):
    return ["surface %d %d" % size] + prelude + [command, "dump"]


def quarter(w, h):
    """The points of the first quarter of the reference's w x h ellipse, in
    the box's columns and rows: from the right side's middle down and to
    the left, stopping once past the middle column."""
    a, b = w - 1, h - 1
    dx, dy = 4 * b * b * (1 - a), 4 * a * a * (1 + b % 2)
    err, x, y = dx + dy + a * a * (b % 2), a, h // 2
    points = []
    while x >= w // 2:
        points.append((x, y))
        e2 = 2 * err
        if e2 >= dx:
            x -= 1
            dx += 8 * b * b
            err += dx
        if e2 <= dy:
            y += 1
            dy += 8 * a * a
            err += dy
    return points


def missed_rows(w, h):
    """How many rows at the top and at the bottom of a w x h ellipse its
    outline leaves out (tall, narrow ones stop short of their tips)."""
    return 0 if w < 3 or h < 3 else h - 1 - quarter(w, h)[-1][1]


def misses_tips(w, h):
    """Whether the ellipse in a w x h box stops short of the box's top and
    bottom rows (narrow, tall ones). The reference's fill of those is not
    what it outlines: in the rows the outline leaves out it paints spans
    from memory it never wrote, which change with what was drawn before, so
    they are recorded unfilled."""
    return missed_rows(w, h) > 0


def brush_for(w, h):
    return "brush clear 0" if misses_tips(w, h) else "brush solid 00FF00"


def ellipses():
    """Ellipses of every small size, the thin outline's pixel choice and the
    fill under it; wide pens, both modes and every brush on a few sizes;
    corners either way round; boxes leaving the surface or far larger."""
    cases = []
    for w in range(0, 13):
        for h in range(0, 13):
            cases.append((f"size/{w}x{h}", shape_case((16, 16), ["pen 1 0000FF", brush_for(w, h)],
                                                      f"ellipse 2 2 {2 + w} {2 + h}")))
    large = [13, 14, 17, 20, 25, 31, 40]
    for w in large:
        for h in large:
            cases.append((f"size/{w}x{h}", shape_case((44, 44), ["pen 1 0000FF", brush_for(w, h)],
                                                      f"ellipse 2 2 {2 + w} {2 + h}")))
    for w, h in [(3, 24), (4, 30), (5, 40), (40, 3), (40, 4), (3, 40), (60, 5), (7, 50)]:
        cases.append((f"narrow/{w}x{h}", shape_case((64, 64), ["pen 1 0000FF", "brush clear 0"],
                                                    f"ellipse 1 1 {1 + w} {1 + h}")))
    # Narrow ones filled: the rows their tips leave out, where the reference
    # paints its stray spans, lie off the surface, the rest on it.
    for (sw, sh), p, (l, t, r, b) in [((10, 14), 1, (3, -4, 6, 18)), ((10, 26), 2, (2, -2, 6, 28)),
                                       ((12, 14), 3, (4, -4, 7, 18))]:
        cases.append((f"narrow-filled/{r - l}x{b - t}/pen{p}", shape_case((sw, sh), [
            "fill 000000", "mode xor", f"pen {p} 0000FF", "brush solid 00FF00"], f"ellipse {l} {t} {r} {b}")))
    sizes = [(1, 5), (2, 6), (5, 2), (3, 3), (5, 5), (6, 6), (7, 4), (3, 9), (9, 3), (10, 7), (13, 10), (16, 16), (20, 11)]
    for p in range(0, 7):
        for w, h in sizes:
            for mode in ("copy", "xor"):
                cases.append((f"pen{p}/{mode}/{w}x{h}", shape_case(
                    (26, 26), ["fill 000000", f"mode {mode}", f"pen {p} 0000FF", brush_for(w, h)],
                    f"ellipse 4 4 {4 + w} {4 + h}")))
    styles = ["solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"]
    for s in styles:
        for p in (1, 4):
            for mode in ("copy", "xor"):
                cases.append((f"brush/{s}/pen{p}/{mode}", shape_case(
                    (24, 20), ["fill 808080", "bkmode transparent", f"mode {mode}", f"pen {p} 0000FF", f"brush {s} 00FF00"],
                    "ellipse 2 2 22 17")))
    for p in (1, 3):
        for i, (l, t, r, b) in enumerate([(2, 2, 17, 12), (17, 12, 2, 2), (17, 2, 2, 12), (2, 12, 17, 2), (5, 3, 3, 9)]):
            cases.append((f"corners/pen{p}/{i}", shape_case((20, 16), [f"pen {p} 0000FF", "brush solid 00FF00"],
                                                           f"ellipse {l} {t} {r} {b}")))
    leaving = [(-5, 3, 12, 14), (8, -6, 19, 9), (10, 10, 30, 25), (-10, -10, 30, 26), (-300, 4, 300, 12),
               (5, -300, 14, 300), (-400, -300, 12, 10), (3, 4, 2000, 900), (-2000, -1000, 2016, 1014),
               (-20000, 6, 20016, 40000), (-100000, -100000, 8, 8)]
    for p in (1, 2, 5):
        for i, (l, t, r, b) in enumerate(leaving):
            cases.append((f"leaving/pen{p}/{i}", shape_case((16, 16), ["fill 000000", "mode xor", f"pen {p} 0000FF",
                                                                        "brush solid 00FF00"], f"ellipse {l} {t} {r} {b}")))
    # Boxes just off the surface whose wide outline reaches onto it.
    for p, (l, t, r, b) in [(3, (-11, -15, 18, 0)), (2, (2, 16, 14, 25)), (6, (2, 18, 14, 25))]:
        cases.append((f"pen-reach/pen{p}/{l},{t},{r},{b}", shape_case((16, 16), [
            "fill 000000", "mode xor", f"pen {p} 0000FF", "brush solid 00FF00"], f"ellipse {l} {t} {r} {b}")))
    return cases


def round_rects():
    cases = []
    corners = [(0, 0), (1, 1), (2, 2), (1, 6), (6, 1), (2, 7), (7, 2), (3, 3), (4, 4), (5, 8), (8, 5), (9, 9),
               (12, 4), (30, 30), (-6, -6), (6, 40)]
    for w, h in [(14, 12), (9, 3), (3, 9), (17, 10), (5, 5)]:
        for ew, eh in corners:
            brush = brush_for(min(abs(ew), w), min(abs(eh), h))
            for p, mode in ((1, "copy"), (1, "xor"), (3, "xor"), (4, "copy")):
                cases.append((f"{w}x{h}/{ew}x{eh}/pen{p}/{mode}", shape_case(
                    (22, 18), ["fill 000000", f"mode {mode}", f"pen {p} 0000FF", brush],
                    f"roundrect 3 3 {3 + w} {3 + h} {ew} {eh}")))
    for s in ("clear", "cross", "diagcross"):
        cases.append((f"brush/{s}", shape_case((22, 18), ["bkmode transparent", "pen 2 0000FF", f"brush {s} 00FF00"],
                                               "roundrect 2 2 20 16 8 6")))
    for i, (l, t, r, b) in enumerate([(18, 14, 2, 2), (-6, -4, 12, 10), (-500, 3, 600, 13), (2, -400, 14, 400)]):
        cases.append((f"leaving/{i}", shape_case((16, 16), ["fill 000000", "mode xor", "pen 3 0000FF", "brush solid 00FF00"],
                                                 f"roundrect {l} {t} {r} {b} 9 7")))
    cases.append(("narrow-corners-filled", shape_case((12, 26), ["fill 000000", "mode xor", "pen 1 0000FF",
                                                                 "brush solid 00FF00"], "roundrect 1 -2 11 28 4 30")))
    for p, (l, t, r, b) in [(3, (1, -15, 15, 0)), (2, (3, 16, 13, 30))]:
        cases.append((f"pen-reach/pen{p}/{l},{t},{r},{b}", shape_case((16, 16), [
            "fill 000000", "mode xor", f"pen {p} 0000FF", "brush solid 00FF00"], f"roundrect {l} {t} {r} {b} 8 8")))
    return cases


def arcs():
    """Arcs, chords and pies: their ends on rays through given points,
    anticlockwise; thin and wide pens, both modes, filled or clear."""
    cases = []
    rng = random.Random(12)
    for kind in ("arc", "chord", "pie"):
        for i in range(60):
            w, h = rng.randrange(3, 30), rng.randrange(3, 30)
            p = rng.choice([0, 1, 1, 2, 3, 4, 6])
            mode = rng.choice(["copy", "xor"])
            x1, y1, x2, y2 = (rng.randrange(-5, 40) for _ in range(4))
            cases.append((f"{kind}/{i}/pen{p}/{mode}", shape_case(
                (36, 36), ["fill 000000", f"mode {mode}", f"pen {p} 0000FF", "brush solid 00FF00"],
                f"{kind} 3 3 {3 + w} {3 + h} {x1} {y1} {x2} {y2}")))
    for kind in ("arc", "chord", "pie"):
        rays = [(30, 12, 20, 30), (30, 2, 2, 30), (12, 12, 12, 12), (40, 12, 40, 13), (40, 13, 40, 12), (12, 0, 12, 30),
                (0, 12, 30, 12), (25, 12, 25, 12)]
        for i, (x1, y1, x2, y2) in enumerate(rays):
            cases.append((f"{kind}/rays/{i}", shape_case((28, 26), ["pen 1 0000FF", "brush solid 00FF00"],
                                                         f"{kind} 2 2 25 23 {x1} {y1} {x2} {y2}")))
        for w, h in [(1, 6), (2, 7), (6, 1), (7, 2), (0, 5), (2, 2)]:
            for p in (1, 3):
                cases.append((f"{kind}/flat/{w}x{h}/pen{p}", shape_case(
                    (16, 16), [f"pen {p} 0000FF", "brush solid 00FF00"], f"{kind} 4 4 {4 + w} {4 + h} 15 2 2 15")))
        for s in ("clear", "fdiagonal", "cross"):
            cases.append((f"{kind}/brush/{s}", shape_case((28, 26), ["bkmode transparent", "pen 2 0000FF", f"brush {s} 00FF00"],
                                                          f"{kind} 2 2 25 23 30 2 2 30")))
        cases.append((f"{kind}/leaving", shape_case((16, 16), ["pen 3 0000FF", "brush solid 00FF00"],
                                                    f"{kind} -30 -20 40 30 40 -20 -30 30")))
    # In a box two pixels or less across, rays through the centre's column
    # can leave the arc no point: the pie has no radii to draw either.
    for p, (l, t, r, b) in [(2, (6, 2, 8, 14)), (5, (6, 2, 7, 14))]:
        cases.append((f"pie/no-arc/{r - l}x{b - t}/pen{p}", shape_case((16, 16), [
            f"pen {p} 0000FF", "brush solid 00FF00"], f"pie {l} {t} {r} {b} {(l + r) // 2} 12 15 8")))
    return cases


STYLES = ["solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"]


def rectangles():
    """Rectangles with thin and wide pens in both modes over every small box
    (empty, one pixel, one row or column), corners either way round, boxes
    leaving the surface or far larger; every brush; and FrameRect's frames."""
    cases = []
    boxes = [(3, 4, 15, 13), (15, 13, 3, 4), (15, 4, 3, 13), (3, 13, 15, 4), (5, 5, 5, 12), (5, 5, 12, 5),
             (6, 6, 7, 7), (6, 6, 7, 12), (6, 6, 13, 7), (6, 6, 8, 8), (6, 6, 9, 9), (-5, -3, 9, 8), (10, 12, 30, 40),
             (-100000, -99999, 100000, 8), (-10000000, -10000000, 10000000, 10000000), (20, 3, 30, 9)]
    for w in (0, 1, 2, 3, 4, 5):
        for mode in ("copy", "xor"):
            for i, (l, t, r, b) in enumerate(boxes):
                cases.append((f"w{w}/{mode}/{i}", shape_case((18, 16), [
                    "fill 00FF00", f"mode {mode}", f"pen {w} 0000FF", "brush solid FF0000"], f"rectangle {l} {t} {r} {b}")))
    for style in STYLES:
        for mode in ("copy", "xor"):
            for w in (1, 4):
                cases.append((f"brush/{style}/{mode}/w{w}", shape_case((18, 16), [
                    "fill 00FF00", "bkmode transparent", f"mode {mode}", f"pen {w} 0000FF", f"brush {style} FF0000"],
                    "rectangle 1 2 17 15")))
    frames = [(2, 2, 15, 13), (15, 13, 2, 2), (2, 13, 15, 2), (4, 4, 4, 10), (4, 4, 5, 10), (4, 4, 10, 5),
              (6, 6, 7, 7), (6, 6, 8, 8), (-3, -2, 9, 8), (10, 9, 40, 30), (-100000, 3, 100000, 100000)]
    for style in STYLES:
        for i, (l, t, r, b) in enumerate(frames):
            if style not in ("solid", "clear", "cross") and i > 0:
                continue
            cases.append((f"frame/{style}/{i}", shape_case((16, 14), [
                "fill 00FF00", "bkmode transparent", "mode xor", f"brush {style} FF0000"], f"framerect {l} {t} {r} {b}")))
    return cases


def polygons():
    """Polygons: convex, concave, with flat edges, crossing themselves in
    both fill modes, traced either way round; degenerate ones (two points,
    all on a line, repeated points); leaving the surface and far beyond it;
    thin and wide pens in both modes and every brush."""
    shapes = {
        "triangle": [2, 2, 17, 4, 6, 16],
        "reversed": [6, 16, 17, 4, 2, 2],
        "square": [3, 3, 15, 3, 15, 15, 3, 15],
        "diamond": [9, 1, 17, 9, 9, 17, 1, 9],
        "concave": [2, 2, 16, 2, 9, 8, 16, 16, 2, 16],
        "star": [10, 1, 16, 18, 1, 6, 19, 6, 4, 18],
        "bowtie": [2, 2, 17, 15, 17, 2, 2, 15],
        "spiral": [1, 1, 18, 1, 18, 18, 4, 18, 4, 4, 15, 4, 15, 15, 7, 15, 7, 7, 12, 7, 12, 12],
        "overlap": [3, 3, 15, 3, 15, 15, 3, 15, 3, 3, 12, 3, 12, 12, 6, 12, 6, 6, 12, 6],
        "slivers": [1, 1, 18, 2, 1, 3, 18, 9, 1, 17],
        "two": [3, 4, 15, 12],
        "one": [5, 5],
        "line": [2, 2, 8, 8, 14, 14],
        "repeated": [4, 4, 4, 4, 15, 6, 15, 6, 8, 16],
        "leaving": [-6, 3, 25, 8, 10, 30],
        "far": [-10000000, -9000000, 10000000, 2, 3, 10000000],
        "huge": [-2000000, -2000000, 2000000, -2000000, 2000000, 2000000, -2000000, 2000000],
    }
    cases = []
    for name, pts in shapes.items():
        path = " ".join(map(str, pts))
        for fill in ("alternate", "winding"):
            for w, mode in ((1, "xor"), (0, "copy"), (3, "xor"), (5, "copy")):
                cases.append((f"{name}/{fill}/w{w}/{mode}", shape_case((20, 20), [
                    "fill 00FF00", f"fillmode {fill}", f"mode {mode}", f"pen {w} 0000FF", "brush solid FF0000"],
                    f"polygon {path}")))
    star = " ".join(map(str, shapes["star"]))
    for style in STYLES:
        for mode in ("copy", "xor"):
            cases.append((f"brush/{style}/{mode}", shape_case((20, 20), [
                "fill 00FF00", "bkmode transparent", "fillmode winding", f"mode {mode}", "pen 1 0000FF",
                f"brush {style} FF0000"], f"polygon {star}")))
    return cases


TABLES = {
    "thin_lines": thin_lines,
    "edge_lines": edge_lines,
    "wide_lines": wide_lines,
    "xor": xor_cases,
    "cursor": cursor_cases,
    "brushes": brush_cases,
    "pixels": pixel_cases,
    "ellipses": ellipses,
    "round_rects": round_rects,
    "arcs": arcs,
    "rectangles": rectangles,
    "polygons": polygons,
}


def output_lines(cmds, lines, pos):
    """Takes the reference's output of one case off `lines` from `pos`."""
    out = []
    for c in cmds:
        word = c.split()[0]
        if word == "pixel":
            out.append(lines[pos])
            pos += 1
        elif word == "dump":
            head = lines[pos]
            rows = int(head.split()[2])
            out.extend(lines[pos:pos + rows + 1])
            pos += rows + 1
    return out, pos


def compact_dump(width, rows):
    """The stored lines of a dump `width` pixels wide whose rows of colours
    are `rows`: its header with the background, and the runs of the other
    colours."""
    colours = [c for row in rows for c in row]
    background = collections.Counter(colours).most_common(1)[0][0] if colours else "FFFFFF"
    out = [f"dump {width} {len(rows)} {background}"]
    for y, row in enumerate(rows):
        runs, x = [], 0
        while x < len(row):
            end = x
            while end < len(row) and row[end] == row[x]:
                end += 1
            if row[x] != background:
                runs.append(f"{x}*{end - x} {row[x]}")
            x = end
        if runs:
            out.append(f"{y} " + " ".join(runs))
    return out


def compact(out):
    """What the reference printed for a case, its dumps compacted."""
    stored, pos = [], 0
    while pos < len(out):
        words = out[pos].split()
        if words[0] != "dump":
            stored.append(out[pos])
            pos += 1
            continue
        height = int(words[2])
        rows = [r.split() for r in out[pos + 1:pos + 1 + height]]
        if len(rows) != height or any(len(r) != int(words[1]) for r in rows):
            sys.exit(f"a dump of {words[1]} x {words[2]} printed otherwise")
        stored.extend(compact_dump(int(words[1]), rows))
        pos += 1 + height
    return stored


def record(name, cases):
    script = "".join(line + "\n" for _, cmds in cases for line in cmds)
    done = subprocess.run([ORACLE], input=script, capture_output=True, text=True, check=True)
    lines = done.stdout.replace("\r\n", "\n").split("\n")
    pos = 0
    with open(os.path.join(DATA, name + ".golden"), "w") as f:
        for case, cmds in cases:
            out, pos = output_lines(cmds, lines, pos)
            f.write(f"case {case}\n")
            f.writelines(c + "\n" for c in cmds)
            f.write("expect\n")
            f.writelines(o + "\n" for o in compact(out))
            f.write("end\n")
    if any(lines[pos:]):
        sys.exit(f"{name}: unexpected output after the last case")


def main():
    os.makedirs(DATA, exist_ok=True)
    for name in sys.argv[1:] or TABLES:
        record(name, TABLES[name]())


if __name__ == "__main__":
    main()
