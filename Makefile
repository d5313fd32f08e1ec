# The two commands that matter: `make run` plays the game, `make test` builds and passes every test.
SHELL := /bin/bash
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_ARGS ?= --minutes 3

.PHONY: run test bench build configure deps asan-test clang-test format clean

deps:
	@scripts/install-deps

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/garrison run $(RUN_ARGS)

test: build
	@ctest --test-dir $(BUILD_DIR) -j $(JOBS) --output-on-failure | tail -n 40; \
	  exit $${PIPESTATUS[0]}

bench: build
	@for b in $(BUILD_DIR)/bench_*; do echo "== $$b"; $$b --benchmark_min_time=0.2 || exit 1; done

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

# The same suite built by clang++: the game must come out the same on every compiler.
clang-test:
	@$(MAKE) --no-print-directory test PRESET=clang

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
