# Front door: every target sets up its own dependencies first.
JOBS ?= $(shell nproc)
BUILD := build/release
ASAN := build/asan
FUZZ := build/fuzz
CMAKE_FLAGS ?=

.PHONY: all setup build build-asan check play test test-release test-asan bench fuzz clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset release $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# The quick loop while working: the release build and its tests.
check: test-release

play: build
	@$(BUILD)/app/stackpop $(ARGS)

test-release: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: test-release test-asan
	@bash scripts/after-tests.sh $(BUILD)

bench: build
	@bash scripts/bench.sh $(BUILD)

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf build
