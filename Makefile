# Thin wrapper over CMake. `make run` and `make test` each do all the set-up.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 60

MAIN     := $(BUILD)/main
SANITIZE := $(BUILD)/sanitize
FUZZ     := $(BUILD)/fuzz

.PHONY: all deps build run test sanitize-test fuzz bench clean

all: build

deps:
	@scripts/install-deps

$(MAIN)/CMakeCache.txt: | deps
	cmake -S . -B $(MAIN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

build: deps $(MAIN)/CMakeCache.txt
	cmake --build $(MAIN) -j $(JOBS)

run: build
	@if [ -x $(MAIN)/app/spirala ]; then $(MAIN)/app/spirala; \
	else echo "Only the libraries exist so far; the program has no window yet."; fi

test: build
	ctest --test-dir $(MAIN) --output-on-failure -j $(JOBS)

sanitize-test: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DSPIRALA_SANITIZE=ON -DSPIRALA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_FUZZ=ON -DSPIRALA_SANITIZE=ON \
	    -DSPIRALA_BUILD_TESTS=OFF -DSPIRALA_BUILD_BENCH=OFF -DSPIRALA_BUILD_GUI=OFF
	cmake --build $(FUZZ) -j $(JOBS)
	mkdir -p $(FUZZ)/corpus/parse_real $(FUZZ)/corpus/canvas
	$(FUZZ)/tests/fuzz/fuzz_parse_real -max_total_time=$(FUZZ_SECONDS) -max_len=6000 \
	    $(FUZZ)/corpus/parse_real tests/fuzz/seeds/parse_real
	$(FUZZ)/tests/fuzz/fuzz_canvas -max_total_time=$(FUZZ_SECONDS) -max_len=512 $(FUZZ)/corpus/canvas

bench: build
	$(MAIN)/bench/spirala_bench
	$(MAIN)/bench/spirala_tick_bench

clean:
	rm -rf $(BUILD)
