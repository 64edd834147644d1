# Two commands: `make run` and `make test`. Both install what is missing (scripts/setup),
# configure and build with CMake, then run the main job or every test.

MAKEFLAGS += --no-print-directory

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= build/run
TEST_DIR ?= build/test
FUZZ_DIR ?= build/fuzz
# Seconds per fuzz target: `make fuzz` runs each for FUZZ_SECONDS, `make test` for CI_FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 20

.PHONY: all run test setup build-run build-test build-fuzz fuzz bench clean

all: build-run

setup:
	@./scripts/setup

build-run: setup
	@cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDCORE_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

build-test: setup
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DCARDCORE_SANITIZE=ON -DCARDCORE_BENCH=OFF >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

# The clang build: the whole core with the fuzzer's coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets of fuzz/.
build-fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DCARDCORE_FUZZ=ON \
		-DCARDCORE_TESTS=OFF -DCARDCORE_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzzers -j $(JOBS)

run: build-run
	@./scripts/run-sample $(RUN_DIR)

# Every test of the gcc sanitizer build, then every fuzz target for CI_FUZZ_SECONDS.
test: build-test
	@./scripts/ctest-brief --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	@$(MAKE) fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS)

fuzz: build-fuzz
	@./scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build-run
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
