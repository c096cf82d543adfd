# Two commands for a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and starts Tobbelkin
#   make test   installs what is missing, builds, and runs every test (plain and sanitized)
# Both run scripts/install-deps first, which asks apt only for missing packages.

JOBS      ?= $(shell nproc)
WERROR    ?= $(if $(filter true,$(CI)),ON,OFF)
RELEASE   := build/release
ASAN      := build/asan
FUZZ      := build/fuzz
RESOURCES := $(CURDIR)/$(RELEASE)/res
CMAKE_GEN := -G Ninja
ARGS      ?=

.PHONY: deps build run test test-release test-asan bench fuzz fuzz-campaign monkey clean

deps:
	@bash scripts/install-deps

$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTOBBELKIN_WERROR=$(WERROR)

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTOBBELKIN_WERROR=$(WERROR) \
	  -DTOBBELKIN_SANITIZE=ON -DTOBBELKIN_BUILD_ASSETS=OFF -DTOBBELKIN_BUILD_BENCH=OFF \
	  -DTOBBELKIN_RESOURCE_DIR=$(RESOURCES)

build: deps $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

run: build
	./$(RELEASE)/app/tobbelkin $(ARGS)

test-release: build
	cd $(RELEASE) && ctest --output-on-failure -j $(JOBS)

# The sanitized build reads the assets that the release build generated.
test-asan: test-release $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

bench: build
	@for b in $(RELEASE)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

$(FUZZ)/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DTOBBELKIN_FUZZ=ON -DTOBBELKIN_BUILD_ASSETS=OFF -DTOBBELKIN_BUILD_BENCH=OFF \
	  -DTOBBELKIN_RESOURCE_DIR=$(RESOURCES)

fuzz: deps $(FUZZ)/build.ninja
	cmake --build $(FUZZ) -j $(JOBS)

# The long runs of docs/reliability.md: an hour per fuzzer, ten simulated hours per scene.
FUZZ_SECONDS ?= 3600
fuzz-campaign: fuzz
	bash scripts/fuzz-campaign $(FUZZ_SECONDS)

MONKEY_HOURS ?= 10
monkey: build $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS) --target tobbelkin_monkey
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 TOBBELKIN_RESOURCE_DIR=$(RESOURCES) \
	  $(ASAN)/tests/reliability/tobbelkin_monkey --hours $(MONKEY_HOURS) --launch-minutes 10 --jobs $(JOBS)

clean:
	rm -rf build
