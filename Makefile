# The two commands that matter: `make run` plays the game, `make test` builds and passes every test.
SHELL := /bin/bash
PRESET ?= default
BUILD_DIR := build/$(PRESET)
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_ARGS ?= --minutes 3
FUZZ_SECONDS ?= 30

.PHONY: run test bench build configure deps asan-test clang-test fuzz format clean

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

# Each fuzz target for FUZZ_SECONDS, from its seed corpus (kept as it is: what the fuzzer finds
# goes to build/fuzz/corpus). A crash stops with the input that caused it in build/fuzz.
fuzz: deps
	@[ -f build/fuzz/build.ninja ] || cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzzers
	@set -o pipefail; for f in build/fuzz/*_fuzz; do n=$$(basename $$f _fuzz); echo "== $$n"; \
	  mkdir -p build/fuzz/corpus/$$n; \
	  $$f -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -timeout=10 -artifact_prefix=build/fuzz/$$n- \
	    build/fuzz/corpus/$$n fuzz/corpus/$$n 2>&1 | tail -n 3 || exit 1; \
	done

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	rm -rf build
