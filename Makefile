# Front door: every target sets up its own dependencies first.
JOBS ?= $(shell nproc)
BUILD := build/release
ASAN := build/asan
FUZZ := build/fuzz
CMAKE_FLAGS ?=

.PHONY: all setup setup-play setup-web-tests build build-asan check play test test-release test-asan bench fuzz clean web serve

all: build

setup:
	@bash scripts/setup.sh

# Only the game's own packages: no test libraries, no network once they are there.
setup-play:
	@bash scripts/setup.sh play

# The browser tests' npm modules, for the targets that run browser tests.
setup-web-tests:
	@bash scripts/setup.sh web-tests

build: setup
	@cmake --preset release -DSTACKPOP_TESTS=ON -DSTACKPOP_BENCH=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: setup
	@cmake --preset asan $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# The quick loop while working: the release build and its tests.
check: test-release

# Builds the game alone. A build folder configured before keeps its options
# (tests included when `make build` made it); a fresh one leaves tests and benchmarks out.
play: setup-play
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake --preset release -DSTACKPOP_TESTS=OFF -DSTACKPOP_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target stackpop
	@$(BUILD)/app/stackpop $(ARGS)

test-release: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

test: setup-web-tests test-release test-asan
	@bash scripts/after-tests.sh $(BUILD) $(ASAN)

bench: build setup-web-tests
	@bash scripts/bench.sh $(BUILD)

fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build $(FUZZ) -j $(JOBS)
	@bash scripts/fuzz.sh $(FUZZ) $(FUZZ_SECONDS)

# The browser build (Debian's emscripten; its tools need NODE_PATH) into build/web.
WEB_OBJ := build/web-obj
WEB_OUT := build/web
ICON_TOOL := build/web-tools/icon-painter
WEB_PORT ?= 8080
export NODE_PATH := /usr/share/nodejs

$(ICON_TOOL): src/FrontEnds/Web/tools/IconPainter.cpp
	@mkdir -p $(dir $@)
	@c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror $< -o $@

web: setup $(ICON_TOOL)
	@emcmake cmake -S . -B $(WEB_OBJ) -DSTACKPOP_WEB=ON -DSTACKPOP_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DSTACKPOP_WEB_OUT=$(CURDIR)/$(WEB_OUT) \
		-DSTACKPOP_ICON_TOOL=$(CURDIR)/$(ICON_TOOL) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(WEB_OBJ) -j $(JOBS)
	@echo "web: $(WEB_OUT) (build $$(cat $(WEB_OUT)/build-hash.txt))"

serve: web
	@echo "serving $(WEB_OUT) at http://127.0.0.1:$(WEB_PORT)/ (development mode: http://127.0.0.1:$(WEB_PORT)/?dev)"
	@python3 scripts/serve-web.py $(WEB_OUT) --port $(WEB_PORT) --bind 127.0.0.1

clean:
	rm -rf build
