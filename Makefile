# Front door of the project.
#   make demo   build, create the demo installation if missing, start the module
#   make test   build, check the include order, run every test (CTest, in parallel)
#   make bench  build and run the benchmarks (in their own build folder)
#   make fuzz   build the libFuzzer targets with clang and run each a while

BUILD       ?= build
TEST_BUILD  ?= build-test
BENCH_BUILD ?= build-bench
JOBS        ?= $(shell nproc)
DEMO        ?= demo

FUZZ_SECONDS ?= 60

.PHONY: all demo test bench fuzz deps clean

all: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_TESTS=OFF -DQK_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@sh tools/check-deps.sh

demo: all
	@sh tools/demo.sh $(BUILD) $(DEMO)

test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQK_SANITIZE=ON -DQK_TESTS=ON -DQK_WERROR=ON
	cmake --build $(TEST_BUILD) -j $(JOBS)
	sh tools/check-includes.sh
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

# A folder of its own, so that the benchmark switch never reaches the
# build that make and make demo use.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQK_TESTS=OFF -DQK_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@sh tools/bench.sh $(BENCH_BUILD)

# Every libFuzzer target for FUZZ_SECONDS on its corpus, built with clang
# in build-fuzz/.
fuzz:
	@QK_FUZZ_CLANG=1 sh tools/check-deps.sh
	sh tools/fuzz.sh $(FUZZ_SECONDS) build-fuzz

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) build-fuzz
