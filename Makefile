# Two commands: `make run` and `make test`. Both install what is missing (scripts/setup),
# configure and build with CMake, then run the main job or every test. `make play` is the
# main job in a window.

MAKEFLAGS += --no-print-directory

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Fuzz targets run at once (scripts/run-fuzz): as many as the build's jobs unless set.
export FUZZ_JOBS ?= $(JOBS)
RUN_DIR ?= build/run
TEST_DIR ?= build/test
FUZZ_DIR ?= build/fuzz
# Seconds per fuzz target: `make fuzz` runs each for FUZZ_SECONDS, `make test` for CI_FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
CI_FUZZ_SECONDS ?= 20
ARM_DIR ?= build/arm
# The aarch64 run: these test programs, less the tests that start another program (a
# tool, or a death test's re-execution), which qemu-user does not follow.
ARM_PROGRAMS = test_package test_codec test_net test_messages test_events
ARM_TESTS = '^(package|codec|net|messages|events)\.'
ARM_EXCLUDED = 'Vxpack|Vxcrypt|Inspector|DeathTest'

.PHONY: all run play readme-shot test setup setup-arm build-run build-test build-fuzz build-arm fuzz test-arm bench clean

all: build-run

setup:
	@./scripts/setup

setup-arm:
	@./scripts/setup-arm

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

# The aarch64 cross build (Debian's gcc-aarch64-linux-gnu, the arm64 libraries), run by qemu-user.
build-arm: setup-arm
	@cmake -S . -B $(ARM_DIR) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_C_FLAGS_DEBUG=-O1 -DCMAKE_CXX_FLAGS_DEBUG=-O1 -DCARDCORE_BENCH=OFF >/dev/null
	@cmake --build $(ARM_DIR) --target $(ARM_PROGRAMS) -j $(JOBS)

run: build-run
	@./scripts/run-sample $(RUN_DIR)

# The sample game in a window against the development server, until the window is closed
# (SIZE=WxH or a device name for another size); edited scripts and UI definitions of
# sample/ are reloaded meanwhile.
play: build-run
	@PLAY=1 ./scripts/run-sample $(RUN_DIR)

# The README's picture, from the screens of a fresh run.
readme-shot: run
	@./scripts/make-readme-shot $(RUN_DIR)

# Every test of the gcc sanitizer build, every fuzz target for CI_FUZZ_SECONDS, and the
# aarch64 tests.
test: build-test
	@./scripts/ctest-brief --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)
	@$(MAKE) fuzz FUZZ_SECONDS=$(CI_FUZZ_SECONDS)
	@$(MAKE) test-arm

fuzz: build-fuzz
	@./scripts/run-fuzz $(FUZZ_DIR) $(FUZZ_SECONDS)

test-arm: build-arm
	@./scripts/ctest-brief --test-dir $(ARM_DIR) --output-on-failure -j $(JOBS) -R $(ARM_TESTS) -E $(ARM_EXCLUDED)

# Every benchmark program, each with its figures kept as JSON, then one table of the ratios
# of each benchmark to its baseline measured in the same run.
bench: build-run
	@./bench/make-large-set $(RUN_DIR)
	@mkdir -p $(RUN_DIR)/bench-results
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; \
	    $$b --benchmark_out=$(RUN_DIR)/bench-results/$$(basename $$b).json --benchmark_out_format=json || exit 1; done
	@python3 bench/ratios.py $(RUN_DIR)/bench-results

clean:
	rm -rf build
