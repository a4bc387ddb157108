#!/usr/bin/env python3
"""Writes tests/data/matrix-inverse4.txt: a random 4 x 4 matrix whose
largest cell lies off row 0 and column 0 (so the elimination exchanges both
rows and columns), its inverse and its determinant, as numpy computes them.
Run once; the file is committed and the tests read it.

    python3 dev/matrix-reference.py
"""
import os
import sys

try:
    import numpy as np
except ImportError:
    sys.exit("numpy is not installed (Debian: apt-get install python3-numpy)")

rng = np.random.default_rng(24)
while True:
    m = np.round(rng.uniform(-10, 10, size=(4, 4)), 3)
    r, c = np.unravel_index(np.argmax(np.abs(m)), m.shape)
    if r > 0 and c > 0 and abs(np.linalg.det(m)) > 1:
        break

out = os.path.join(os.path.dirname(__file__), "..", "tests", "data", "matrix-inverse4.txt")
with open(out, "w") as f:
    f.write("# numpy %s: dev/matrix-reference.py\n" % np.__version__)
    for name, table in (("matrix", m), ("inverse", np.linalg.inv(m))):
        f.write(name + "\n")
        for row in table:
            f.write(" ".join(repr(float(x)) for x in row) + "\n")
    f.write("determinant\n%r\n" % float(np.linalg.det(m)))
print("wrote", os.path.normpath(out))
