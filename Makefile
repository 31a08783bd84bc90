# The two set-up commands of the README: `make run` and `make test`.
# Both install the Debian packages that are missing, configure and build.

BUILD ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)

PACKAGES := cmake make g++ pkg-config clang libclang-rt-14-dev \
	libsdl2-dev libx11-dev libsdl2-mixer-dev libxmp-dev libcurl4-openssl-dev zlib1g-dev libpng-dev \
	libjpeg-dev librsvg2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libgtest-dev libgmock-dev \
	libbenchmark-dev xvfb xauth x11-apps x11-utils imagemagick

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test deps build fuzz fuzz-build run-fuzzers unit-tests sanitized-tests contact-sheet \
	format clean

run: build
	cd $(BUILD)/game && ../rubezhan

# The two builds side by side, then the fuzzers, the tests and the tests under ASan + UBSan
# side by side; each test run's output is printed whole when it ends, and make test fails if
# any of them does.
test: deps
	@$(MAKE) --no-print-directory -j2 build fuzz-build
	@$(MAKE) --no-print-directory -k -j3 --output-sync=target run-fuzzers unit-tests sanitized-tests

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

# cmake's own make takes its job count from JOBS, not from the job server of a make -j.
build: deps
	cmake -S . -B $(BUILD) -DRZ_WERROR=$(WERROR)
	MAKEFLAGS= cmake --build $(BUILD) -j $(JOBS)

# The clang build with ASan + UBSan: the fuzzers, and the whole test suite again.
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DRZ_FUZZ=ON -DRZ_BENCH=OFF -DRZ_WERROR=$(WERROR)
	MAKEFLAGS= cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers rubezhan_tests

fuzz: fuzz-build
	@$(MAKE) --no-print-directory run-fuzzers

run-fuzzers:
	./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# A test that hangs fails after a quarter of an hour instead of holding the run; a longer soak
# asked for by hand has no such limit.
TEST_TIMEOUT ?= $(if $(RZ_SOAK_TICKS),,900)
CTEST_FLAGS := --output-on-failure -j $(JOBS) $(if $(TEST_TIMEOUT),--timeout $(TEST_TIMEOUT))

unit-tests:
	cd $(BUILD) && ctest $(CTEST_FLAGS)

sanitized-tests:
	cd $(FUZZ_BUILD) && ctest $(CTEST_FLAGS)

contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
