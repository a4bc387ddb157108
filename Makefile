# make run   installs what is missing, builds, starts Tavro
# make test  installs what is missing, builds, runs every test
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# Paths relative to the checkout, so several checkouts share one compiler cache.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR ?= true

.PHONY: all deps configure build run test bench test-asan clean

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

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavro_bench
	$(BUILD)/bench/tavro_bench

test-asan: deps
	@dev/configure $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON $(CMAKE_ARGS)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 dev/run-tests $(ASAN_BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
