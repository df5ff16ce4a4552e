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

.PHONY: all configure run test bench sanitize memcheck install package windows-package clean deps deps-test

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

test: deps-test all
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Only the benchmark program is built; it needs no display (offscreen Mesa).
bench: deps configure
	cmake --build $(BUILD) -j$(JOBS) --target globe_bench
	./$(BUILD)/globe_bench $(BENCH_FLAGS)

# The suite, built with the sanitize preset in its own folder.
# Leaks are checked by tools/memcheck.sh instead: LeakSanitizer cannot
# attribute what Mesa and SDL keep until exit from JIT-ed or unloaded code.
# The sanitized program runs up to three times slower: the end-to-end tests'
# deadlines are scaled to match.
sanitize:
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 GLOBE_TEST_TIME_SCALE=3 \
	$(MAKE) test PRESET=$(SANITIZE_PRESET) BUILD=$(SANITIZE_BUILD)

# The real program under valgrind for about 15 minutes (over 200 frames).
memcheck: all
	tools/memcheck.sh 900 $(BUILD)

PREFIX ?= /usr/local
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built in a folder of its own with Debian's compiler
# flags (hardening included) and without tests: build-package/globe_*.deb.
PACKAGE_BUILD ?= build-package
package: deps
	tools/build-deb.sh $(PACKAGE_BUILD) $(JOBS)

# The Windows installer and zip, from the Windows build (make windows):
# build-windows/globe-<version>-setup.exe and globe-<version>-win64.zip.
windows-package: windows
	@tools/deps.sh windows-package
	tools/windows-package.sh build-windows/globe.exe build-windows

clean:
	rm -rf $(BUILD) $(foreach p,$(shell cmake --list-presets 2>/dev/null | sed -n 's/^ *"\([^"]*\)".*/\1/p'),$(call preset_folder,$(p))) $(PACKAGE_BUILD)
