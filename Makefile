# Thin wrapper over CMake. `make run` and `make test` each do all the set-up.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX     ?= /usr/local

RUN      := $(BUILD)/run
MAIN     := $(BUILD)/main
SANITIZE := $(BUILD)/sanitize
CLANG    := $(BUILD)/clang
RELEASE  := $(BUILD)/release
FUZZ     := $(BUILD)/fuzz
TSAN     := $(BUILD)/tsan
DEB      := $(BUILD)/deb
WEB_NODE := $(BUILD)/web-node
WEB      := $(BUILD)/web
WEB_PORT ?= 8000
FONTS    := /usr/share/fonts/truetype/liberation2
# web-test's cases: 1 for 200,000 reader texts, 20,000 geometry cases and
# 20 whole traces; 5 for a million, 100,000 and 100.
WEB_TEST_SCALE ?= 1
# The page's build keeps warnings as warnings unless the tests build it.
WEB_STRICT ?=

# The project's own builds treat warnings as errors; the program's build
# for running and installing does not, so a newer compiler cannot break it.
STRICT   := -DSPIRALA_WERROR=ON

.PHONY: all run-deps deps program build run install test sanitize-test clang-build clang-test release-build \
	tsan-test fuzz memcheck bench deb-deps deb deb-check page-deps web-deps web web-packages web-packages-check \
	run-web web-test web-bench clean

all: build

# What building and running need, and everything the tests need as well.
run-deps:
	@scripts/install-deps run
deps:
	@scripts/install-deps test
# All of that, and the tools that build and check the Debian package.
deb-deps:
	@scripts/install-deps deb
# The page and its packages alone: the WebAssembly toolchain, the icon
# renderer and the bundler, all Debian's.
page-deps:
	@scripts/install-deps page
# What the tests need, the page's set, the browser and npm for its driver.
web-deps:
	@scripts/install-deps web

# The program alone: no tests, no benchmarks.
program: run-deps
	cmake -S . -B $(RUN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_BUILD_TESTS=OFF \
	    -DSPIRALA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(RUN) -j $(JOBS)

# Everything, with the tests and benchmarks.
build: deps
	cmake -S . -B $(MAIN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(STRICT) $(CMAKE_ARGS)
	cmake --build $(MAIN) -j $(JOBS)

# Without a screen the program runs on a virtual X server and leaves a screenshot.
run: program
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(RUN)/app/spirala; \
	else scripts/run-headless $(RUN)/app/spirala $(RUN)/spirala-screenshot.png; fi

# The program, its launcher entry, icons and metainfo; DESTDIR is honoured.
install: program
	DESTDIR="$(DESTDIR)" cmake --install $(RUN) --prefix "$(PREFIX)"

test: build
	ctest --test-dir $(MAIN) --output-on-failure -j $(JOBS)

sanitize-test: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DSPIRALA_SANITIZE=ON -DSPIRALA_BUILD_BENCH=OFF \
	    $(STRICT) $(CMAKE_ARGS)
	cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

# Everything built with clang, whose code generation and warnings differ
# from GCC's, under AddressSanitizer and UndefinedBehaviorSanitizer, and
# every test run on it: CI's one build for both.
clang-test: clang-build
	ctest --test-dir $(CLANG) --output-on-failure -j $(JOBS)

# Its build alone: CI compiles it while the first build's tests wait for
# their windows and sounds.
clang-build: deps
	CXX=clang++ cmake -S . -B $(CLANG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_SANITIZE=ON \
	    -DSPIRALA_BUILD_BENCH=OFF $(STRICT) $(CMAKE_ARGS)
	cmake --build $(CLANG) -j $(JOBS)

# The sound's thread against the window's under ThreadSanitizer: the
# plain C++ below the window, where the two threads meet (Qt itself is not
# built for it).
tsan-test: deps
	CXX=clang++ cmake -S . -B $(TSAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_THREAD_SANITIZE=ON \
	    -DSPIRALA_BUILD_GUI=OFF -DSPIRALA_BUILD_BENCH=OFF $(STRICT) $(CMAKE_ARGS)
	cmake --build $(TSAN) -j $(JOBS) --target sound_tests
	TSAN_OPTIONS=halt_on_error=1 $(TSAN)/tests/sound_tests

# A packager's build: Release, warnings left as warnings.
release-build: deps
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DSPIRALA_BUILD_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(RELEASE) -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_FUZZ=ON -DSPIRALA_SANITIZE=ON \
	    -DSPIRALA_BUILD_TESTS=OFF -DSPIRALA_BUILD_BENCH=OFF -DSPIRALA_BUILD_GUI=OFF $(STRICT)
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_parse_real fuzz_canvas fuzz_drawing_record
	mkdir -p $(FUZZ)/corpus/parse_real $(FUZZ)/corpus/canvas $(FUZZ)/corpus/drawing_record
	$(MAKE) -j 3 fuzz-parse_real fuzz-canvas fuzz-drawing_record

# The three fuzzers side by side, all three at once whatever the cores:
# each runs for its own FUZZ_SECONDS, so one of them waiting for a free
# core would double the stage.
.PHONY: fuzz-parse_real fuzz-canvas fuzz-drawing_record
fuzz-parse_real:
	$(FUZZ)/tests/fuzz/fuzz_parse_real -max_total_time=$(FUZZ_SECONDS) -max_len=6000 \
	    $(FUZZ)/corpus/parse_real tests/fuzz/seeds/parse_real
fuzz-canvas:
	$(FUZZ)/tests/fuzz/fuzz_canvas -max_total_time=$(FUZZ_SECONDS) -max_len=512 $(FUZZ)/corpus/canvas
fuzz-drawing_record:
	$(FUZZ)/tests/fuzz/fuzz_drawing_record -max_total_time=$(FUZZ_SECONDS) -max_len=512 \
	    $(FUZZ)/corpus/drawing_record

# One typical road (3000 and 5, OK, the whole trace) under valgrind: no
# memory error and no leak; tests/valgrind holds the library suppressions.
memcheck: build
	QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
	    --errors-for-leak-kinds=definite --suppressions=tests/valgrind/libraries.supp \
	    $(MAIN)/tests/ui_tests --gtest_filter=TypicalRoad.DrawsTheAxesAndAsymptoteThenTracesTheWholeSpiral

# The micro benchmarks, the animation's memory for ever longer traces, the
# whole program against a bare Qt one on Xvfb, then the window's sound
# heard by a null sink.
bench: build
	$(MAIN)/bench/spirala_bench
	$(MAIN)/bench/spirala_tick_bench
	$(MAIN)/bench/spirala_export_bench
	bench/animation_memory.sh $(MAIN)/app/spirala
	bench/compare_programs.py $(MAIN)/app/spirala $(MAIN)/bench/bare_spiral
	bench/sound_timing.py $(MAIN)/app/spirala

# The Debian package, built from a copy of the tree with its tests run:
# build/deb/spirala_<version>_<arch>.deb, beside its .changes and .buildinfo.
deb: deb-deps
	scripts/build-deb $(DEB)

# The package checked (as root): lintian, piuparts, an install into a fresh
# chroot where the installed program runs the typical road on Xvfb, and a
# second build from another path that must give the same bytes.
deb-check: deb
	scripts/deb-check $(DEB) $(BUILD)/deb-check

# The arithmetic compiled to WebAssembly and run by node against the desktop
# build's: the same seed-fixed cases must print the same lines. Debian's
# emscripten finds its JavaScript tools in Debian's node modules.
# The program for the browser: a folder of static files for any web server.
web: page-deps
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_NODE) -DCMAKE_BUILD_TYPE=Release \
	    -DSPIRALA_BUILD_GUI=OFF -DSPIRALA_BUILD_TESTS=OFF -DSPIRALA_BUILD_BENCH=OFF $(WEB_STRICT) \
	    $(CMAKE_ARGS)
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_NODE) -j $(JOBS) --target spirala_page
	rm -rf $(WEB) && mkdir -p $(WEB)/fonts
	cp web/page/index.html web/page/page.css $(filter-out web/page/service-worker.js,$(wildcard web/page/*.js)) \
	    $(WEB_NODE)/web/spirala.js \
	    $(WEB_NODE)/web/spirala.wasm app/desktop/icon.svg $(WEB)/
	cp $(FONTS)/LiberationSans-Regular.ttf $(FONTS)/LiberationSans-Bold.ttf $(WEB)/fonts/
	cp web/page/manifest.webmanifest $(WEB)/
	rsvg-convert -w 192 -h 192 app/desktop/icon.svg -o $(WEB)/icon-192.png
	rsvg-convert -w 512 -h 512 app/desktop/icon.svg -o $(WEB)/icon-512.png
	# A home screen's icons are opaque squares; a maskable one may be cut
	# to a circle of 80 % of its width, so the picture's corners keep in it.
	rsvg-convert -w 180 -h 180 -b '#d6dbe1' app/desktop/icon.svg -o $(WEB)/apple-touch-icon.png
	rsvg-convert -w 288 -h 288 --page-width 512 --page-height 512 --left 112 --top 112 \
	    -b '#d6dbe1' app/desktop/icon.svg -o $(WEB)/icon-maskable-512.png
	scripts/web-offline web/page/service-worker.js $(WEB)

# The page for a learning platform, a static host or a double click:
# build/spirala-web.zip and build/spirala-scorm12.zip.
web-packages: web
	scripts/web-package/make-packages $(WEB) $(BUILD)

# The packages made again as a teacher makes them on a stock Debian 12 (a
# throw-away chroot, a clean clone, Debian's packages alone), as root: the
# same zips as these.
web-packages-check: deb-deps web-packages
	scripts/web-package-check $(BUILD)/web-package-check $(BUILD)

# The page served on this machine only; WEB_PORT=0 takes a free port.
run-web: web
	node scripts/serve-web.mjs $(WEB) $(WEB_PORT)

# The tests build the page with warnings as errors, and compare it with
# the desktop build that `make test` makes (and leaves for this).
web-test: web-deps build
	$(MAKE) web-packages WEB_STRICT="$(STRICT)"
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_NODE) -j $(JOBS) --target spirala_differential
	tests/web/differential/compare_builds.sh $(MAIN)/tests/web/differential/spirala_differential \
	    "node $(WEB_NODE)/tests/web/differential/spirala_differential.js" $(WEB_TEST_SCALE)
	tests/scripts/check_scorm_package_test.sh $(BUILD)/spirala-scorm12.zip
	tests/web/browser/run.sh $(WEB) $(MAIN)/app/spirala $(BUILD)

# The page against its targets, with the desktop program in the same run.
web-bench: web-deps web-packages program
	bench/web_page.py $(WEB) $(RUN)/app/spirala $(BUILD)

clean:
	rm -rf $(BUILD)
