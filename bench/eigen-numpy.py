#!/usr/bin/env python3
"""Times numpy's eigh on one thread on random symmetric matrices of the sizes
bench/AnalysisBench.cpp gives CalcEigen (50, 100, 200), and with the JSON
results of tavro_bench prints the ratios; it also prints the grid PCA and
FOCUS time against its 200 ms target.

    build/bench/tavro_bench --benchmark_out=results.json
    bench/eigen-numpy.py results.json

Without numpy it says so and skips the comparison.
"""
import json
import os
import subprocess
import sys
import timeit

for name in ("OPENBLAS_NUM_THREADS", "OMP_NUM_THREADS", "MKL_NUM_THREADS"):
    os.environ[name] = "1"

ours = {}
if len(sys.argv) > 1:
    with open(sys.argv[1]) as f:
        for run in json.load(f).get("benchmarks", []):
            if run.get("run_type", "iteration") == "iteration":
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run.get("time_unit", "ns")]
                ours[run["name"]] = run["real_time"] * scale

try:
    import numpy as np
except ImportError:
    np = None
if np is None:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != os.path.realpath("/usr/bin/python3") \
            and not os.environ.get("EIGEN_NUMPY_RETRIED"):
        os.environ["EIGEN_NUMPY_RETRIED"] = "1"
        sys.exit(subprocess.call(["/usr/bin/python3"] + sys.argv))

target = "BM_GridPCAAndFocus200x100"
if target in ours:
    print("  %-30s Tavro %8.2f ms   target 200 ms   %s" % (target, ours[target],
          "met" if ours[target] < 200 else "MISSED"))
if np is None:
    print("numpy is not installed: the numpy comparison of CalcEigen is skipped "
          "(Debian: apt-get install python3-numpy)")
    sys.exit(0)

rng = np.random.default_rng(24)
print("numpy %s eigh, one thread:" % np.__version__)
for n in (50, 100, 200):
    a = rng.uniform(-1, 1, (n, n))
    m = (a + a.T) / 2
    ms = min(timeit.repeat(lambda: np.linalg.eigh(m), number=5, repeat=5)) / 5 * 1000
    name = "BM_CalcEigen/%d" % n
    if name in ours:
        print("  %-30s numpy %8.2f ms   Tavro %8.2f ms   ratio %.2f" % (name, ms, ours[name], ours[name] / ms))
    else:
        print("  %-30s numpy %8.2f ms" % (name, ms))
