#!/usr/bin/env python3
# Reference figures for the SOCIO run of the collection window test, from
# the definitions of the matching alone (plain Python, no other package):
# four grids of five shared elements and three shared rating constructs
# (1..5, stored as offsets 0..4), elements in common and the exchange form.
# Writes socio-reference.txt: the grids' offsets, then the figures in per
# cent with two decimals.
import math

GRIDS = [
    [[0, 1, 2, 3, 4], [4, 3, 3, 1, 0], [2, 2, 1, 0, 4]],
    [[1, 1, 2, 4, 4], [3, 3, 2, 1, 1], [2, 3, 1, 0, 3]],
    [[4, 3, 2, 1, 0], [0, 1, 1, 3, 4], [1, 2, 3, 4, 4]],
    [[0, 2, 2, 3, 3], [4, 4, 2, 0, 1], [3, 2, 0, 1, 4]],
]
RANGE = 4.0
G, C, E = len(GRIDS), 3, 5


def rnd(x):  # halves away from zero
    return math.floor(x + 0.5) if x >= 0 else -math.floor(-x + 0.5)


def elements_in_common(p):
    items = [(g, c) for g in range(G) for c in range(C)]
    near = [[1e11] * G for _ in items]
    for i, (g1, c1) in enumerate(items):
        for j in range(i + 1, len(items)):
            g2, c2 = items[j]
            s = r = 0.0
            for e in range(E):
                x, y = GRIDS[g1][c1][e] / RANGE, GRIDS[g2][c2][e] / RANGE
                s += abs(x - y) ** p
                r += abs(x + y - 1) ** p
            d = min(s, r) / E
            near[i][g2] = min(near[i][g2], d)
            near[j][g1] = min(near[j][g1], d)
    links = [[0.0] * G for _ in range(G)]
    for i in range(G):
        for j in range(G):
            if i == j:
                links[i][i] = 10000
                continue
            xs = [k for k, (g, _) in enumerate(items) if g == i]
            mean = sum(near[x][j] for x in xs) / len(xs)
            links[j][i] = rnd(10000 * (1 - mean ** (1 / p)))
    modes = []
    for x, (g, _) in enumerate(items):
        mean = sum(near[x][h] for h in range(G) if h != g) / (G - 1)
        modes.append(min(10000, max(0, rnd(10000 * (1 - mean ** (1 / p))))))
    return links, modes


def exchange(p):
    D = [[[0.0] * C for _ in range(G)] for _ in range(G)]
    for a in range(G):
        for b in range(G):
            for c in range(C):
                D[a][b][c] = sum(abs(GRIDS[a][c][e] / RANGE - GRIDS[b][c][e] / RANGE) ** p for e in range(E)) / E
    links = [[10000 if a == b else 0 for b in range(G)] for a in range(G)]
    for a in range(G):
        for b in range(a + 1, G):
            s = sum(D[a][b][c] for c in range(C))
            v = math.trunc(10000 * (1 - (s / C) ** (1 / p)))
            links[a][b] = links[b][a] = v
    modes = []
    for g in range(G):
        for c in range(C):
            s = sum(D[g][h][c] for h in range(G))
            modes.append(rnd(10000 * (1 - (s / (G - 1)) ** (1 / p))))
    return links, modes


def row(values):
    return "\t".join("%.2f" % (v / 100.0) for v in values)


with open("socio-reference.txt", "w") as out:
    out.write("# grid g, construct c: the offsets of elements E0..E4\n")
    for g in range(G):
        for c in range(C):
            out.write("grid\t%d\t%d\t%s\n" % (g, c, "\t".join(str(v) for v in GRIDS[g][c])))
    for p in (1, 2):
        links, modes = elements_in_common(p)
        for r in range(G):
            out.write("links\t%d\t%d\t%s\n" % (p, r, row(links[r])))
        out.write("modes\t%d\t%s\n" % (p, row(modes)))
        links, modes = exchange(p)
        for r in range(G):
            out.write("xlinks\t%d\t%d\t%s\n" % (p, r, row(links[r])))
        out.write("xmodes\t%d\t%s\n" % (p, row(modes)))
