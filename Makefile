# Build, run and test in one command each; see README.md.
#
# Every build folder is configured from a preset of CMakePresets.json, and
# configured again on every run, so that the preset's options and CMAKE_FLAGS
# always take effect in an existing folder too. A preset builds in build/ (the
# default) or build-<preset>/; BUILD names another folder.
PRESET ?= default
SANITIZE_PRESET ?= sanitize
preset_folder = $(if $(filter default,$(1)),build,build-$(1))
BUILD ?= $(call preset_folder,$(PRESET))
SANITIZE_BUILD ?= $(call preset_folder,$(SANITIZE_PRESET))
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Extra flags for globe_bench, e.g. BENCH_FLAGS=--benchmark_filter=BM_Draw
BENCH_FLAGS ?=
# The Windows build (mingw-w64), in build-windows/; WINDOWS=0 leaves it out
# of make test, as make sanitize does.
WINDOWS_PRESET ?= windows
WINDOWS_BUILD = build-windows
WINDOWS ?= 1
# The browser build (Emscripten), in build-web/: a static page in its own
# folder, build-web/site/; WEB=0 leaves it out of make test, as make sanitize
# does. make web-run serves it on 127.0.0.1:WEB_PORT; make web-package packs
# it into build-web/globe-<version>-web.zip.
WEB_PRESET ?= web
WEB_BUILD = build-web
WEB ?= 1
WEB_PORT ?= 8000
TEST_REPORTS ?=
junit = $(if $(TEST_REPORTS),--output-junit $(abspath $(TEST_REPORTS))/$(1).xml)
# The whole suite N times in a row (tools/soak.sh; SOAK_FLAGS=--help lists
# its options): a tally of failures by test, each failure's output kept.
SOAK_FLAGS ?=

.PHONY: all configure run test soak bench sanitize memcheck install package windows-package release clean deps deps-test \
	windows deps-windows web web-run web-package web-bench deps-web

all: deps configure
	cmake --build $(BUILD) -j$(JOBS)

configure:
	cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS)

deps:
	@tools/deps.sh build

deps-test:
	@tools/deps.sh test

run: all
	./$(BUILD)/globe

deps-windows:
	@tools/deps.sh windows

# Every build: the Linux suite, which drives the Windows build's globe.exe
# under Wine and the page in Chromium too, then the cross-built suites
# under Wine.
# Both suites run even when the first fails, so one run shows every failure.
# TEST_REPORTS=<folder> also writes each suite's results as JUnit XML there
# (linux.xml, windows.xml), with every test's output: tools/soak.sh reads them.
test: deps-test all $(if $(filter 1,$(WINDOWS)),windows) $(if $(filter 1,$(WEB)),web)
	@status=0; \
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) $(call junit,linux) || status=1; \
	$(if $(filter 1,$(WINDOWS)),ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j$(JOBS) $(call junit,windows) || status=1;) \
	exit $$status

soak:
	tools/soak.sh $(SOAK_FLAGS)

# The Windows build: $(WINDOWS_BUILD)/globe.exe, one self-contained
# executable, and the cross-built test binaries.
windows: deps-windows
	cmake --preset $(WINDOWS_PRESET) $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

deps-web:
	@tools/deps.sh web

# The page (packaging/web/): $(WEB_BUILD)/site/ holds index.html with the
# program's globe.js and globe.wasm, its style, icons, manifest, face and
# service worker, and nothing else; any static web server can serve it
# (docs/browser-hosting.md).
web: deps-web
	cmake --preset $(WEB_PRESET)
	cmake --build $(WEB_BUILD) -j$(JOBS)

web-run: web
	@echo "The globe is at http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The page's folder as one zip for a static web host.
web-package: web
	cmake --build $(WEB_BUILD) --target web_package

# The browser benchmark in headless Chromium: the globe's draw through the
# GL additions beside a plain vertex buffer and the toolchain's own immediate
# mode, and the per-frame work in wasm beside the native build's (from
# globe_bench). The last frame is left in $(WEB_BUILD)/bench/frame.png.
web-bench: web deps-test configure
	cmake --build $(WEB_BUILD) -j$(JOBS) --target globe_web_bench
	cmake --build $(BUILD) -j$(JOBS) --target globe_bench
	node bench/web/run_bench.js --program $(WEB_BUILD)/bench --native $(BUILD)/globe_bench \
		--screenshot $(WEB_BUILD)/bench/frame.png

# Only the benchmark program is built; it needs no display (offscreen Mesa).
bench: deps configure
	cmake --build $(BUILD) -j$(JOBS) --target globe_bench
	./$(BUILD)/globe_bench $(BENCH_FLAGS)

# The suite, built with the sanitize preset in its own folder.
# Leaks are checked by tools/memcheck.sh instead: LeakSanitizer cannot
# attribute what Mesa and SDL keep until exit from JIT-ed or unloaded code.
# The sanitized program runs up to three times slower: the end-to-end tests'
# deadlines are scaled to match. The Windows build is left to make test:
# under the sanitizers only the harness would change, not the program; so is
# the page, which the sanitizers cannot reach.
sanitize:
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 GLOBE_TEST_TIME_SCALE=3 \
	$(MAKE) test PRESET=$(SANITIZE_PRESET) BUILD=$(SANITIZE_BUILD) WINDOWS=0 WEB=0

# The real program under valgrind for about 15 minutes (over 200 frames).
memcheck: all
	tools/memcheck.sh 900 $(BUILD)

PREFIX ?= /usr/local
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built in a folder of its own with Debian's compiler
# flags (hardening included) and without tests: build-package/globe_*.deb.
PACKAGE_BUILD ?= build-package
package:
	@tools/deps.sh package
	tools/build-deb.sh $(PACKAGE_BUILD) $(JOBS)

# The Windows installer and zip, from the Windows build (make windows):
# build-windows/globe-<version>-setup.exe and globe-<version>-win64.zip.
windows-package: windows
	@tools/deps.sh windows-package
	tools/windows-package.sh build-windows/globe.exe build-windows

# Every download of the version, built from the commit the checkout is at
# (it must have no changes not committed), in build-release/ with their
# checksums in SHA256SUMS; the same commit gives the same files wherever and
# whenever it is built (docs/release.md). The builds are the folders of make
# package, make windows and make web; only what ships is built in them.
RELEASE_BUILD ?= build-release
release:
	@tools/deps.sh release
	PACKAGE_BUILD=$(PACKAGE_BUILD) WINDOWS_BUILD=$(WINDOWS_BUILD) WEB_BUILD=$(WEB_BUILD) \
	WINDOWS_PRESET=$(WINDOWS_PRESET) WEB_PRESET=$(WEB_PRESET) tools/release.sh $(RELEASE_BUILD) $(JOBS)

clean:
	rm -rf $(BUILD) $(foreach p,$(shell cmake --list-presets 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p'),$(call preset_folder,$(p))) $(PACKAGE_BUILD) $(RELEASE_BUILD)
