# Front door of the project.
#   make demo   build, create the demo installation if missing, start the module
#   make test   build, check the include order, run every test (CTest, in parallel)
#   make bench  build and run the benchmarks (in their own build folder)
#   make install      install the programs under PREFIX (default /usr/local);
#                     DESTDIR puts the tree under a staging folder
#   make package      build the Debian package qk-sales_VERSION_ARCH.deb in
#                     build-package/ (installs to /usr)
#   make fuzz         build the libFuzzer targets with clang and run each a while
#                     (FUZZ_RUNS=N: each N executions instead; JOBS at once;
#                     FUZZ_TARGETS="fuzz_check ...": only those)

BUILD       ?= build
TEST_BUILD  ?= build-test
BENCH_BUILD ?= build-bench
PACKAGE_BUILD ?= build-package
PREFIX      ?= /usr/local
DESTDIR     ?=
JOBS        ?= $(shell nproc)
DEMO        ?= demo

FUZZ_SECONDS ?= 60
FUZZ_RUNS    ?=
FUZZ_TARGETS ?=

.PHONY: all demo test bench install package fuzz deps clean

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

# The build of make (build/), installed; cmake --install takes DESTDIR from
# the environment.
install: all
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A release build of its own for the package, with the hardening flags of
# Debian's own packages; CPack reads the programs' library dependencies
# with dpkg-shlibdeps.
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQK_TESTS=OFF -DQK_BENCH=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now"
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB

# Every libFuzzer target (or those FUZZ_TARGETS names) for FUZZ_SECONDS on
# its corpus (or for FUZZ_RUNS executions), JOBS of them at once, built
# with clang in build-fuzz/.
fuzz:
	@QK_FUZZ_CLANG=1 sh tools/check-deps.sh
	FUZZ_RUNS=$(FUZZ_RUNS) FUZZ_TARGETS="$(FUZZ_TARGETS)" JOBS=$(JOBS) sh tools/fuzz.sh $(FUZZ_SECONDS) build-fuzz

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(PACKAGE_BUILD) build-fuzz
