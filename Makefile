# Two commands for a fresh Debian 12 machine:
#   make run    installs what running needs, builds the app and its assets, and starts it
#   make test   installs what the tests need too, builds everything, runs every test
#               (plain and sanitized)
# Both run scripts/install-deps first, which asks apt only for missing packages.
# `make deb` builds the Debian package into build/deb (see debian/).

JOBS      ?= $(shell nproc)
WERROR    ?= $(if $(filter true,$(CI)),ON,OFF)
RELEASE   := build/release
ASAN      := build/asan
FUZZ      := build/fuzz
RESOURCES := $(CURDIR)/$(RELEASE)/res
CMAKE_GEN := -G Ninja
ARGS      ?=

.PHONY: deps deps-run build app run test test-release test-asan bench fuzz fuzz-campaign monkey \
        deb deb-check build-arm64 test-arm64 test-arm64-asan bench-arm64 clean

deps:
	@bash scripts/install-deps test

deps-run:
	@bash scripts/install-deps run

# Configured without the test tools until `make build` or `make test` asks for them.
$(RELEASE)/build.ninja:
	cmake -S . -B $(RELEASE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTOBBELKIN_WERROR=$(WERROR) \
	  -DTOBBELKIN_BUILD_TESTS=OFF -DTOBBELKIN_BUILD_BENCH=OFF

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTOBBELKIN_WERROR=$(WERROR) \
	  -DTOBBELKIN_SANITIZE=ON -DTOBBELKIN_BUILD_ASSETS=OFF -DTOBBELKIN_BUILD_BENCH=OFF \
	  -DTOBBELKIN_RESOURCE_DIR=$(RESOURCES)

build: deps $(RELEASE)/build.ninja
	@grep -q '^TOBBELKIN_BUILD_TESTS:BOOL=ON' $(RELEASE)/CMakeCache.txt && \
	  grep -q '^TOBBELKIN_BUILD_BENCH:BOOL=ON' $(RELEASE)/CMakeCache.txt || \
	  cmake $(RELEASE) -DTOBBELKIN_BUILD_TESTS=ON -DTOBBELKIN_BUILD_BENCH=ON > /dev/null
	cmake --build $(RELEASE) -j $(JOBS)

# The app and its assets alone.
app: deps-run $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS) --target tobbelkin assets

run: app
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
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers

# The long runs of docs/reliability.md: an hour per fuzzer, ten simulated hours per scene.
FUZZ_SECONDS ?= 3600
fuzz-campaign: fuzz
	bash scripts/fuzz-campaign $(FUZZ_SECONDS)

# MONKEY_LAUNCH_MINUTES=1200 makes each scene's hours one long stay of a single launch.
MONKEY_HOURS ?= 10
MONKEY_LAUNCH_MINUTES ?= 10
monkey: build $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS) --target tobbelkin_monkey
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 TOBBELKIN_RESOURCE_DIR=$(RESOURCES) \
	  $(ASAN)/tests/reliability/tobbelkin_monkey --hours $(MONKEY_HOURS) \
	  --launch-minutes $(MONKEY_LAUNCH_MINUTES) --jobs $(JOBS)

# The Debian package (debhelper, `dpkg-buildpackage -us -uc -b`), then lintian on it; the
# .deb and its build logs land in build/deb.
deb:
	@bash scripts/install-deps deb
	bash scripts/make-deb

# The built package unpacked and run headless through every scene, its shots compared with
# the build tree's (docs/packaging.md).
deb-check: deb build
	bash scripts/check-deb build/deb $(RELEASE)

# The arm64 cross build (docs/arm64.md): Debian's aarch64 compilers against a root of the
# :arm64 libraries unpacked into build/arm64/sysroot (the host's packages untouched), the
# assets made natively into the release build's resource folder, every test run by
# qemu-aarch64.
ARM64         := build/arm64
ARM64_SYSROOT := $(CURDIR)/$(ARM64)/sysroot
# How many emulated tests at once (each qemu is one busy processor).
ARM64_TEST_JOBS ?= $(JOBS)
# Left out under qemu: the MIDI keyboard's test plugs the app into the host's JACK server,
# and an arm64 JACK client cannot share an x86-64 server's memory (the two processors lay
# its structures out apart: the client reads nonsense sizes and crashes); on arm64 the
# server is arm64 too.
ARM64_SKIPPED := midi_jack_keyboard

# Made again when install-deps names another library.
$(ARM64_SYSROOT)/.complete: scripts/arm64-sysroot scripts/install-deps
	bash scripts/arm64-sysroot $(ARM64_SYSROOT)

$(ARM64)/release/build.ninja: | $(ARM64_SYSROOT)/.complete
	cmake -S . -B $(ARM64)/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DTOBBELKIN_WERROR=$(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-arm64.cmake -DTOBBELKIN_ARM64_SYSROOT=$(ARM64_SYSROOT) \
	  -DTOBBELKIN_BUILD_ASSETS=OFF -DTOBBELKIN_RESOURCE_DIR=$(RESOURCES)

build-arm64: $(RELEASE)/build.ninja
	@bash scripts/install-deps arm64
	cmake --build $(RELEASE) -j $(JOBS) --target assets tobbelkin
	$(MAKE) --no-print-directory $(ARM64_SYSROOT)/.complete $(ARM64)/release/build.ninja
	cmake --build $(ARM64)/release -j $(JOBS)

# Then the headless shots of both processors' builds compared: equal, or within what
# SDL's software renderer differs by between them (docs/arm64.md).
test-arm64: build-arm64
	cd $(ARM64)/release && ctest --output-on-failure -j $(ARM64_TEST_JOBS) -E '$(ARM64_SKIPPED)'
	bash scripts/compare-shots --within $(RELEASE) $(ARM64)/release $(ARM64)/shots

# The sanitized suite under qemu: ASan and UBSan work there, LeakSanitizer does not (it
# stops the process's threads in a way qemu-user cannot give it). ASan lays out its shadow
# for the 39-bit address space that qemu's stack address suggests, while qemu hands out
# mappings anywhere in the host's 47 bits (llvmpipe's compiled code landed there and its
# shadow was missing): QEMU_RESERVED_VA keeps the whole guest within 39 bits. Two tests
# cannot run under qemu-user: a death test re-executes the test program, which only a
# kernel that knows arm64 programs can start (no binfmt here); and ASan reads
# /proc/self/cmdline at start, which qemu fakes by writing it to a memory file, so under a
# file-size limit of 0 the file-size signal ends the run before main (real arm64: no write).
ARM64_ASAN_SKIPPED := $(ARM64_SKIPPED)|TreeRendererTest.AFrameAskedForWhileOneIsDrawnIsRefused|Binary.AFileSizeLimitFailsTheSaveOnceAndTheRunGoesOn

$(ARM64)/asan/build.ninja: | $(ARM64_SYSROOT)/.complete
	cmake -S . -B $(ARM64)/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTOBBELKIN_WERROR=$(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-arm64.cmake -DTOBBELKIN_ARM64_SYSROOT=$(ARM64_SYSROOT) \
	  -DTOBBELKIN_SANITIZE=ON -DTOBBELKIN_BUILD_ASSETS=OFF -DTOBBELKIN_BUILD_BENCH=OFF \
	  -DTOBBELKIN_RESOURCE_DIR=$(RESOURCES)

test-arm64-asan: build-arm64
	$(MAKE) --no-print-directory $(ARM64)/asan/build.ninja
	cmake --build $(ARM64)/asan -j $(JOBS)
	cd $(ARM64)/asan && QEMU_RESERVED_VA=0x8000000000 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(ARM64_TEST_JOBS) -E '$(ARM64_ASAN_SKIPPED)'

# Each blend loop's NEON-to-scalar ratio under qemu (a ratio only: emulated time means
# nothing absolute).
bench-arm64: build-arm64
	python3 bench/sdl/loop_ratios.py "qemu-aarch64 -L $(ARM64_SYSROOT)" $(ARM64)/release/bench/bench_sdl_blit

clean:
	rm -rf build
