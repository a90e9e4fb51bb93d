#!/usr/bin/env python3
# A comparison, not a test: the lattice walk of walk.cpp (100,000 moves of
# 5 pixels, each after a turn of 90 degrees left or right, the same choices)
# through Python's own turtle module with tracer(0), which shows none of
# its moves until the single update at the end. Nothing builds or tests
# with it; it needs Tk and a display (an X server such as Xvfb will do).
# Prints the median of the given number of runs (default 3) in ms.
import statistics
import sys
import time
import turtle

MOVES = 100000
STEP = 5
REACH = 30
DX = (0, 1, 0, -1)
DY = (-1, 0, 1, 0)


def turns():
    seed, x, y, d, out = 12345, 0, 0, 0, []
    for _ in range(MOVES):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        left = bool((seed >> 16) & 1)

        def inside(l):
            n = (d + (3 if l else 1)) % 4
            return abs(x + DX[n]) <= REACH and abs(y + DY[n]) <= REACH

        if not inside(left):
            left = not left
        d = (d + (3 if left else 1)) % 4
        x += DX[d]
        y += DY[d]
        out.append(left)
    return out


def walk(t, screen, choices):
    t.penup()
    t.home()
    t.pendown()
    start = time.perf_counter()
    for left in choices:
        if left:
            t.left(90)
        else:
            t.right(90)
        t.forward(STEP)
    screen.update()
    return (time.perf_counter() - start) * 1000


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    screen = turtle.Screen()
    screen.setup(561, 457)
    screen.tracer(0)
    t = turtle.Turtle()
    choices = turns()
    times = []
    for _ in range(runs):
        t.clear()
        times.append(walk(t, screen, choices))
    print("python turtle walk: median %.1f ms of %d runs (%s)" %
          (statistics.median(times), runs, ", ".join("%.1f" % v for v in times)))


if __name__ == "__main__":
    main()
