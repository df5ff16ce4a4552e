# Build, run and test in one command each; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all configure run test bench sanitize memcheck install package windows-package clean deps deps-test

all: deps configure
	cmake --build $(BUILD) -j$(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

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
	./$(BUILD)/globe_bench

sanitize: deps-test
	@test -f build-sanitize/CMakeCache.txt || cmake -S . -B build-sanitize -DGLOBE_SANITIZE=ON -DGLOBE_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j$(JOBS)
	@# Leaks are checked by tools/memcheck.sh instead: LeakSanitizer cannot
	@# attribute what Mesa and SDL keep until exit from JIT-ed or unloaded code.
	@# The sanitized program runs up to three times slower: the end-to-end
	@# tests' deadlines are scaled to match.
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 GLOBE_TEST_TIME_SCALE=3 \
	ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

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
	rm -rf $(BUILD) build-sanitize $(PACKAGE_BUILD)
