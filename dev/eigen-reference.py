#!/usr/bin/env python3
"""Writes tests/data/eigen-symmetric8.txt: three random symmetric 8 x 8
matrices (cells rounded to three decimals) and their eigenvalues, largest
first, as numpy's eigh computes them; one is positive definite, one has
negative eigenvalues, one has a near-double eigenvalue. Run once; the file is
committed and the tests read it.

    python3 dev/eigen-reference.py
"""
import os
import sys

try:
    import numpy as np
except ImportError:
    sys.exit("numpy is not installed (Debian: apt-get install python3-numpy)")

rng = np.random.default_rng(8)


def symmetric(a):
    return np.round((a + a.T) / 2, 3)


a = rng.uniform(-5, 5, size=(8, 8))
cases = [
    ("definite", np.round(a @ a.T / 8, 3)),
    ("indefinite", symmetric(rng.uniform(-5, 5, size=(8, 8)))),
]
q, _ = np.linalg.qr(rng.normal(size=(8, 8)))
d = np.diag([9, 6, 6.001, 4, 3, 2, 1, 0.5])
cases.append(("near-double", symmetric(q @ d @ q.T)))

out = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "eigen-symmetric8.txt")
with open(out, "w") as f:
    f.write("# numpy %s: dev/eigen-reference.py\n" % np.__version__)
    for name, m in cases:
        f.write("matrix %s\n" % name)
        for row in m:
            f.write(" ".join(repr(float(x)) for x in row) + "\n")
        values = np.linalg.eigh(m)[0][::-1]
        f.write("values\n" + " ".join(repr(float(x)) for x in values) + "\n")
print("wrote", os.path.normpath(out))

# Random grids for the principal components of a grid: ratings 1..5 (stored
# as offsets 0..4), constructs by elements, and the per cents of variance
# sigma^2 / sum(sigma^2) of the centred scaled values (x / 2 - 1 per offset).
grids = np.random.default_rng(25)
out = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "grid-pca-reference.txt")
with open(out, "w") as f:
    f.write("# numpy %s: dev/eigen-reference.py\n" % np.__version__)
    for constructs, elements in ((3, 7), (6, 4)):
        offsets = grids.integers(0, 5, size=(constructs, elements))
        scaled = offsets / 2.0 - 1
        centred = scaled - scaled.mean(axis=1, keepdims=True)
        sigma = np.linalg.svd(centred, compute_uv=False)
        share = sigma ** 2 / np.sum(sigma ** 2) * 100
        f.write("grid %d %d\n" % (constructs, elements))
        for row in offsets:
            f.write(" ".join(str(int(x)) for x in row) + "\n")
        f.write("percents\n" + " ".join(repr(float(x)) for x in share) + "\n")
print("wrote", os.path.normpath(out))
