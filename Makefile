# The two set-up commands of the README: `make run` and `make test`.
# Both install the Debian packages that are missing, configure and build.

BUILD ?= build
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)

PACKAGES := cmake make g++ pkg-config clang libclang-rt-14-dev \
	libsdl2-dev libsdl2-mixer-dev libxmp-dev libcurl4-openssl-dev zlib1g-dev libpng-dev \
	libjpeg-dev librsvg2-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libgtest-dev libgmock-dev \
	libbenchmark-dev xvfb xauth x11-apps x11-utils imagemagick

SUDO := $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: run test deps build fuzz contact-sheet format clean

run: build
	cd $(BUILD)/game && ../rubezhan

# The fuzzers run first so that the test summary is the last thing printed.
test: build fuzz
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DRZ_WERROR=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DRZ_FUZZ=ON -DRZ_BENCH=OFF -DRZ_WERROR=$(WERROR)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	./tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

contact-sheet: build
	cmake --build $(BUILD) --target contact-sheet

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
