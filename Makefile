# A thin front for the CMake presets. Every goal installs the Debian packages it lacks.
JOBS ?= $(shell nproc)
KILLS ?= 200
FUZZ_SECONDS ?= 180
# The system calls at which scripts/pack-faults fails and kills a build; all that it knows when empty.
PACK_FAULTS ?=
MAKEFLAGS += --no-print-directory
.NOTPARALLEL:

build = cmake --preset $(1) --log-level=WARNING >/dev/null && cmake --build --preset $(1) -j $(JOBS)
check = $(call build,$(1)) && ctest --preset $(1) -j $(JOBS)

.PHONY: all run test lint format sanitize test-arm test-install faults fuzz bench clean packages

all: packages
	$(call build,release)

run: packages
	$(call build,release) --target sample
	scripts/run-sample build/release

test: packages
	$(call check,release)

lint:
	@scripts/install-packages build lint
	cmake --preset release --log-level=WARNING >/dev/null
	scripts/check-layers
	scripts/lint

format:
	@scripts/install-packages lint
	git ls-files -co --exclude-standard '*.h' '*.cpp' | xargs clang-format -i

sanitize: packages
	$(call check,asan)
	$(call check,tsan)

test-arm:
	@scripts/install-packages build arm
	$(call check,arm)
	DISPLAY= WAYLAND_DISPLAY= EMULATOR=qemu-arm scripts/run-sample build/arm

test-install: all
	tests/install/run build/release

faults: all
	@scripts/install-packages faults
	KIVO_FAULT_ROUNDS=$(KILLS) build/release/tests/bin/engine_tests --gtest_filter='*FaultTest.*'
	KIVO_FAULT_ROUNDS=$(KILLS) build/release/tests/bin/launcher_tests --gtest_filter='*FaultTest.*'
	scripts/pack-faults build/release $(PACK_FAULTS)

fuzz:
	@scripts/install-packages build fuzz
	$(call build,fuzz)
	scripts/fuzz build/fuzz $(FUZZ_SECONDS)

bench: all
	@scripts/install-packages bench
	bench/run build/release

clean:
	rm -rf build

packages:
	@scripts/install-packages build
