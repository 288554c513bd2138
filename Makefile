# Front end to CMake. `make run` builds and starts the client, `make test` builds and runs every
# test; both first install the Debian packages that are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300

BUILD_DEPS = cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
             libbenchmark-dev
TEST_DEPS = ngircd desktop-file-utils libglib2.0-bin man-db dpkg-dev file
# dpkg-shlibdeps (dpkg-dev) and file derive the package's dependencies.
PACKAGE_DEPS = dpkg-dev file
DEMO_DEPS = ngircd
SCREENSHOT_DEPS = ngircd optipng
FUZZ_DEPS = clang libclang-rt-14-dev

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps deps-test deps-fuzz configure build run test bench fuzz clean install package demo \
        screenshot

all: build

# Installs the listed packages that are not installed yet.
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(BUILD_DEPS))

deps-test: deps
	$(call install_missing,$(TEST_DEPS))

deps-fuzz: deps
	$(call install_missing,$(FUZZ_DEPS))

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	./$(BUILD)/tolmaven

test: deps-test build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do \
	  echo "== $$b"; QT_QPA_PLATFORM=offscreen $$b || exit 1; \
	done

# Builds the libFuzzer target with clang in its own folder and runs it for FUZZ_SECONDS.
fuzz: deps-fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTOLMAVEN_BUILD_FUZZ=ON -DTOLMAVEN_BUILD_TESTS=OFF -DTOLMAVEN_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target protocol_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	cd $(FUZZ_BUILD) && QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=../fuzz/lsan.supp \
	  ./fuzz/protocol_fuzz -max_total_time=$(FUZZ_SECONDS) \
	  -max_len=8192 -print_final_stats=1 corpus ../fuzz/seeds

# Installs into PREFIX (default /usr/local); DESTDIR, when set, is put before it.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the client, $(BUILD)/tolmaven_<version>_<arch>.deb.
package: build
	$(call install_missing,$(PACKAGE_DEPS))
	cd $(BUILD) && cpack -G DEB

# Starts a local IRC server with a channel #tolmaven, then the client; the server stops when the
# client exits.
demo: build
	$(call install_missing,$(DEMO_DEPS))
	tools/demo-server.sh run ./$(BUILD)/tolmaven

# Retakes docs/screenshot.png: a scripted session of the client against a local ngircd, grabbed
# from the main window and compressed losslessly.
screenshot: build
	$(call install_missing,$(SCREENSHOT_DEPS))
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tests/tolmaven_screenshot docs/screenshot.png
	optipng -quiet -o5 -strip all docs/screenshot.png

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
