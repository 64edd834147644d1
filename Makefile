# Two commands: `make run` and `make test`. Both install what is missing (scripts/setup),
# configure and build with CMake, then run the main job or every test.

MAKEFLAGS += --no-print-directory

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RUN_DIR ?= build/run
TEST_DIR ?= build/test

.PHONY: all run test setup build-run build-test bench clean

all: build-run

setup:
	@./scripts/setup

build-run: setup
	@cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCARDCORE_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

build-test: setup
	@cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DCARDCORE_SANITIZE=ON -DCARDCORE_BENCH=OFF >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

run: build-run
	@./scripts/run-sample $(RUN_DIR)

test: build-test
	@./scripts/ctest-brief --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: build-run
	@for b in $(RUN_DIR)/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
