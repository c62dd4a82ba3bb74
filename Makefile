# Build entry points. `make run` and `make test` are all a fresh Debian machine needs.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

DEB_PACKAGES := cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
	libbullet-dev libsdl2-dev libimgui-dev nlohmann-json3-dev libfmt-dev libstb-dev \
	libssl-dev libutfcpp-dev fonts-dejavu-core xvfb xauth clang ccache

ASAN_BUILD_DIR ?= build-asan
# Rebuilds of an unchanged file come from ccache; paths are taken relative to the checkout, so every clone
# and worktree on the machine shares one cache.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Any sanitizer report fails the run; leaks inside system libraries (listed in the file) are not ours.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:strict_string_checks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan_suppressions.txt:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: deps configure build run test test-asan bench clean

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" != 0 ]; then \
			echo "Missing packages:$$missing"; \
			echo "Run: sudo apt-get update && sudo apt-get install -y$$missing"; exit 1; \
		fi; \
		echo "Installing:$$missing"; \
		apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y $$missing; \
	fi

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(LAUNCHER) >/dev/null

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game picks a window when a display is available, else a headless demo race.
run: build
	$(BUILD_DIR)/racer

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite, then one headless race of every type on every track, under ASan and UBSan. The fuzzers
# are left out: they always run under both sanitizers in `make test`.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DRACER_SANITIZE=ON $(LAUNCHER) >/dev/null
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E _fuzzer
	$(SANITIZER_ENV) sh tools/race_every_track.sh $(ASAN_BUILD_DIR)/racer $(JOBS)

bench: configure
	cmake -S . -B $(BUILD_DIR) -DRACER_BUILD_BENCH=ON >/dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benches
	@for b in $(BUILD_DIR)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
