# make run   installs what is missing, builds, starts Tavro
# make test  installs what is missing, builds, runs every test
# make install [PREFIX=/usr/local] [DESTDIR=…]   installs the program for the desktop
# make uninstall [DESTDIR=…]                      removes what make install put there
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
PREFIX     ?= /usr/local

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: all deps configure build run test bench test-asan test-tsan fuzz clean install uninstall

all: build

deps:
	@dev/install-deps

configure: deps
	@dev/configure $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tavro

test: build
	@dev/run-tests $(BUILD) $(JOBS)

# The list of what was installed is kept apart from CMake's own manifest,
# which every install (the tests' into a temporary folder too) rewrites.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cp $(BUILD)/install_manifest.txt $(BUILD)/installed-files.txt

uninstall:
	@DESTDIR="$(DESTDIR)" dev/uninstall $(BUILD)/installed-files.txt "$(PREFIX)"

# The script programs in bench/script/ also run under Lua 5.4 and CPython, and
# numpy (OpenBLAS, one thread) times the matrix product and the eigen problem:
# all are installed from Debian when missing (OpenBLAS too: without it numpy
# runs on the plain reference BLAS, ten times slower than a user's numpy).
# bench/table.py then prints every ratio of the run in one table. BENCH_ARGS
# go to tavro_bench (such as --benchmark_filter=Grid), each word quoted, so
# that a filter such as --benchmark_filter='Grid|Net' reaches it whole. numpy runs with the
# machine's OpenBLAS core settings lifted, so that it picks its own kernel as
# on a user's machine.
BENCH_ARGS ?=
bench: configure
	@for p in lua5.4:lua5.4 python3:python3-minimal; do command -v $${p%%:*} >/dev/null || dev/install-deps $${p#*:}; done
	@{ /usr/bin/python3 -c 'import numpy' 2>/dev/null && dpkg -s libopenblas0-pthread >/dev/null 2>&1; } || \
	  dev/install-deps python3-numpy libopenblas0-pthread
	@cmake --build $(BUILD) -j $(JOBS) --target tavro_bench
	@head -1 /proc/stat >$(BUILD)/bench/cpu-before
	$(BUILD)/bench/tavro_bench --benchmark_out=$(BUILD)/bench/results.json --benchmark_out_format=json $(foreach a,$(BENCH_ARGS),'$(a)')
	@head -1 /proc/stat >$(BUILD)/bench/cpu-after
	@env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE /usr/bin/python3 bench/table.py $(BUILD)/bench/results.json

test-asan: deps
	@dev/configure $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON $(CMAKE_ARGS)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
# The leak checker's record of dynamic thread-local blocks (from its hook on
# __tls_get_addr) can hold a block it misread, and its tracer then crashes
# reading it, failing a test that leaks nothing, as the program's layout
# happens to fall. Without the hook those blocks are not searched for
# pointers: that can only add reports, never hide a leak.
	@ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp:print_suppressions=0 dev/run-tests $(ASAN_BUILD) $(JOBS)

# Every test under ThreadSanitizer, built apart in $(TSAN_BUILD) (the matrix
# kernels without it: CMakeLists.txt says why). The sanitizer's reports go to
# files in $(TSAN_BUILD)/tsan-reports, one a process, summed up at the end;
# any report fails the run. Qt itself is not instrumented: what its own code
# touches is not reported, and its hand-offs that its headers compile into
# ours are suppressed by name (dev/run-tests-tsan and dev/tsan.supp give the
# reasons); the summary says how many reports each of those rules hid.
# TSAN_TESTS, a ctest pattern (TSAN_TESTS='Socio|Server'), runs
# only the tests it matches.
TSAN_TESTS ?=
test-tsan: deps
	@dev/configure $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_SANITIZE_THREAD=ON $(CMAKE_ARGS)
	@cmake --build $(TSAN_BUILD) -j $(JOBS)
	@dev/run-tests-tsan $(TSAN_BUILD) $(JOBS) $(if $(TSAN_TESTS),-R '$(TSAN_TESTS)')

# A bounded libFuzzer run of every reader of outside input (fuzz/CMakeLists.txt
# lists them), or only of the FUZZ_TARGETS named (FUZZ_TARGETS="grid_decode
# xml"), each for FUZZ_SECONDS, at most JOBS at a time; not part of
# `make test`. All code is built with clang under ASan and UBSan in
# $(FUZZ_BUILD); clang comes from Debian's clang package when missing. The
# standard library's and Qt's template instances get no coverage
# (fuzz/coverage-ignore.txt says why), and the rich-text engine no
# comparison tracing (CMakeLists.txt says why).
FUZZ_FLAGS = -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer \
  -fsanitize-coverage-ignorelist=$(CURDIR)/fuzz/coverage-ignore.txt
fuzz: deps
	@command -v clang++ >/dev/null || { s=""; [ "$$(id -u)" -eq 0 ] || s=sudo; $$s apt-get install -y -qq --no-install-recommends clang; }
	@dev/configure $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTAVRO_FUZZ=ON \
	  "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined" $(CMAKE_ARGS)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@dev/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
