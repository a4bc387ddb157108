#!/usr/bin/env python3
"""Writes tests/data/voronoi-reference20.txt: 20 random sites in a box and the
edges of their Voronoi diagram clipped to that box, as scipy's Voronoi (Qhull)
computes them, for the Voronoi test that compares the sweep with them. Run
once; the file is committed and the test reads it.

    python3 dev/voronoi-reference.py

Lines: "box xl xr yt yb", "site x y" (20 of them, numbered from 0 in order),
"edge i j x1 y1 x2 y2" for the part of the boundary between sites i < j that
lies in the box (length above 1e-9).
"""
import os
import random
import sys

try:
    import numpy as np
    from scipy.spatial import Voronoi
except ImportError:
    sys.exit("scipy is not installed (Debian: apt-get install python3-scipy)")

XL, XR, YT, YB = 0.0, 400.0, 0.0, 300.0
rng = random.Random(20)
sites = [(round(rng.uniform(XL, XR), 3), round(rng.uniform(YT, YB), 3)) for _ in range(20)]
points = np.array(sites)
vor = Voronoi(points)
centre = points.mean(axis=0)
far = 1e7


def clip(ax, ay, bx, by):
    """Liang-Barsky: the part of the segment inside the box, or None."""
    dx, dy = bx - ax, by - ay
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, ax - XL), (dx, XR - ax), (-dy, ay - YT), (dy, YB - ay)):
        if p == 0:
            if q < 0:
                return None
            continue
        r = q / p
        if p < 0:
            if r > t1:
                return None
            t0 = max(t0, r)
        else:
            if r < t0:
                return None
            t1 = min(t1, r)
    return (ax + t0 * dx, ay + t0 * dy, ax + t1 * dx, ay + t1 * dy)


lines = ["box %r %r %r %r" % (XL, XR, YT, YB)]
lines += ["site %r %r" % s for s in sites]
edges = []
for (i, j), ridge in zip(vor.ridge_points, vor.ridge_vertices):
    i, j = int(min(i, j)), int(max(i, j))
    if -1 not in ridge:
        a, b = vor.vertices[ridge[0]], vor.vertices[ridge[1]]
    else:
        # A ray: from the finite vertex away from the sites' centre, along
        # the perpendicular of the two sites.
        a = vor.vertices[[v for v in ridge if v >= 0][0]]
        t = points[j] - points[i]
        n = np.array([-t[1], t[0]]) / np.hypot(t[0], t[1])
        midpoint = points[[i, j]].mean(axis=0)
        if np.dot(midpoint - centre, n) < 0:
            n = -n
        b = a + n * far
    part = clip(a[0], a[1], b[0], b[1])
    if part and np.hypot(part[2] - part[0], part[3] - part[1]) > 1e-9:
        edges.append("edge %d %d %r %r %r %r" % ((i, j) + tuple(float(v) for v in part)))
lines += sorted(edges)

path = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "voronoi-reference20.txt")
with open(path, "w") as f:
    f.write("\n".join(lines) + "\n")
print("wrote", os.path.normpath(path), len(edges), "edges")
