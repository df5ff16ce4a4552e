# Build, run and test in one command each; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

WINDOWS_BUILD = build-windows

.PHONY: all configure run test bench sanitize memcheck install clean deps deps-test \
	windows windows-zip deps-windows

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

deps-windows:
	@tools/deps.sh windows

# Both builds: the Linux suite (which includes the end-to-end runs of
# globe.exe under Wine), then the cross-built suites under Wine.
test: deps-test all windows
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j$(JOBS)

# The Windows build with mingw-w64: $(WINDOWS_BUILD)/globe.exe, one
# self-contained executable, and the cross-built test binaries.
windows: deps-windows
	@test -f $(WINDOWS_BUILD)/CMakeCache.txt || cmake --preset windows $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# globe.exe with a short README for Windows users, in one zip file.
windows-zip: windows
	cmake --build $(WINDOWS_BUILD) --target windows_zip

# Only the benchmark program is built; it needs no display (offscreen Mesa).
bench: deps configure
	cmake --build $(BUILD) -j$(JOBS) --target globe_bench
	./$(BUILD)/globe_bench

sanitize: deps-test
	@test -f build-sanitize/CMakeCache.txt || cmake -S . -B build-sanitize -DGLOBE_SANITIZE=ON -DGLOBE_BENCH=OFF -DGLOBE_WINDOWS_E2E=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j$(JOBS)
	@# The Windows build's end-to-end runs are left to make test: under the
	@# sanitizers only the harness would change, not the program under Wine.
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

clean:
	rm -rf $(BUILD) build-sanitize $(WINDOWS_BUILD)
