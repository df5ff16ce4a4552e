# Build, run and test in one command each; see README.md.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all configure run test bench sanitize install clean deps deps-test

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

bench: all
	./$(BUILD)/globe_bench

sanitize: deps-test
	@test -f build-sanitize/CMakeCache.txt || cmake -S . -B build-sanitize -DGLOBE_SANITIZE=ON -DGLOBE_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-sanitize -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir build-sanitize --output-on-failure -j$(JOBS)

PREFIX ?= /usr/local
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-sanitize
