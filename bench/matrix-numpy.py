#!/usr/bin/env python3
"""Times in numpy, on one thread, what bench/MatrixBench.cpp times in C++ (the
product of two 500 x 500 matrices, the inverse of a 300 x 300 matrix), and
with the JSON results of tavro_bench prints the ratio of the two.

    bench/matrix-numpy.py [tavro_bench results.json]

Without numpy it says so and skips the comparison.
"""
import json
import os
import subprocess
import sys
import timeit

# One thread, as the C++ loops use: set before numpy loads its BLAS.
for name in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[name] = "1"

try:
    import numpy as np
except ImportError:
    # Debian's numpy belongs to the system's Python; try it before giving up.
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") \
            and not os.environ.get("MATRIX_NUMPY_RETRIED"):
        os.environ["MATRIX_NUMPY_RETRIED"] = "1"
        sys.exit(subprocess.call(["/usr/bin/python3"] + sys.argv))
    print("numpy is not installed: the numpy comparison of the matrix benchmarks is skipped "
          "(Debian: apt-get install python3-numpy)")
    sys.exit(0)


def best_ms(stmt, number):
    return min(timeit.repeat(stmt, number=number, repeat=5)) / number * 1000


rng = np.random.default_rng(1)
a = rng.uniform(-1, 1, (500, 500)) + 500 * np.eye(500)
b = rng.uniform(-1, 1, (500, 500)) + 500 * np.eye(500)
m = rng.uniform(-1, 1, (300, 300)) + 300 * np.eye(300)
numpy_ms = {
    "BM_MatrixProduct500": best_ms(lambda: a @ b, 5),
    "BM_MatrixInverse300": best_ms(lambda: np.linalg.inv(m), 10),
}

ours = {}
if len(sys.argv) > 1:
    with open(sys.argv[1]) as f:
        for run in json.load(f).get("benchmarks", []):
            if run["name"] in numpy_ms and run.get("run_type", "iteration") == "iteration":
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
                ours[run["name"]] = run["real_time"] * scale

print("numpy %s, one thread:" % np.__version__)
for name, ms in numpy_ms.items():
    if name in ours:
        print("  %-22s numpy %8.2f ms   Tavro %8.2f ms   ratio %.2f" % (name, ms, ours[name], ours[name] / ms))
    else:
        print("  %-22s numpy %8.2f ms" % (name, ms))
