# make run   installs what is missing, builds, starts Tavro
# make test  installs what is missing, builds, runs every test
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
QT_FLAGS = $(shell pkg-config --cflags --libs Qt6Gui Qt6Core)

.PHONY: all deps configure build run test bench test-asan fuzz clean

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
	$(BUILD)/bench/tavro_bench --benchmark_out=$(BUILD)/bench/results.json --benchmark_out_format=json
	@bench/matrix-numpy.py $(BUILD)/bench/results.json

test-asan: deps
	@dev/configure $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTAVRO_SANITIZE=ON $(CMAKE_ARGS)
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 dev/run-tests $(ASAN_BUILD) $(JOBS)

# Bounded libFuzzer runs on the script compiler and on the grid helper
# module's readers of grid-file text (clang from Debian's clang package); not
# part of `make test`. The libraries they stand on come from the normal build.
fuzz: configure
	@command -v clang++ >/dev/null || { s=""; [ "$$(id -u)" -eq 0 ] || s=sudo; $$s apt-get install -y -qq --no-install-recommends clang; }
	@cmake --build $(BUILD) -j $(JOBS) --target fw_core tv_base
	@mkdir -p $(FUZZ_BUILD)/corpus
	clang++ -std=c++20 -g -O1 -fPIC -fwrapv -fsanitize=fuzzer,address,undefined -DQT_NO_CAST_FROM_BYTEARRAY -I. \
	  fuzz/ScriptParserFuzz.cpp framework/script/*.cpp $(BUILD)/framework/libfw_core.a $(QT_FLAGS) \
	  -o $(FUZZ_BUILD)/script_parser_fuzz
	$(FUZZ_BUILD)/script_parser_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus fuzz/seeds
	@mkdir -p $(FUZZ_BUILD)/grid-header-corpus
	clang++ -std=c++20 -g -O1 -fPIC -fwrapv -fsanitize=fuzzer,address,undefined -DQT_NO_CAST_FROM_BYTEARRAY -I. \
	  fuzz/GridHeaderFuzz.cpp grid/GridUHeader.cpp grid/GridUNumbers.cpp grid/GridUDist.cpp \
	  $(BUILD)/libtv_base.a $(BUILD)/framework/libfw_core.a $(QT_FLAGS) -o $(FUZZ_BUILD)/grid_header_fuzz
	$(FUZZ_BUILD)/grid_header_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 -timeout=10 \
	  -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/grid-header-corpus fuzz/grid-header-seeds

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
