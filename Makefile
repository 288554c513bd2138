# Front end to CMake. `make run` builds the client alone and starts it, `make test` builds and
# runs every test, then builds the project again with the sanitizers and runs every test there
# too; both first install the Debian packages that are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
FUZZ_COVERAGE_BUILD ?= build-fuzz-coverage
FUZZ_CORPUS ?= $(FUZZ_BUILD)/corpus
# The parts whose coverage the report shows: the text model and view, the save, the send path.
FUZZ_COVERAGE_FILES = framework/text/AfxTextModel.cpp framework/text/AfxShownText.cpp \
  framework/text/AfxTextView.cpp framework/text/AfxTextCaret.cpp framework/ui/CEditView.cpp \
  framework/ui/CDocument.cpp framework/base/CFile.cpp framework/base/CArchive.cpp \
  channel/tolmadoc.cpp app/sendpath.cpp net/socket.cpp
SAN_BUILD ?= build-asan

BUILD_DEPS = cmake make g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
# The client draws the symbols for control characters in a channel window with these fonts.
BUILD_DEPS += fonts-freefont-ttf
# TLS connections (OpenSSL 3).
BUILD_DEPS += libssl-dev
TEST_DEPS = ngircd inspircd desktop-file-utils libglib2.0-bin man-db
# The TLS tests make their certificate authority and certificates with openssl.
TEST_DEPS += openssl
# The login tests link InspIRCd to these services for accounts and SASL.
TEST_DEPS += atheme-services
# The package and install tests check the package with lintian and the metadata with appstreamcli.
TEST_DEPS += lintian appstream
# The accessibility test reads the client's dialogs over AT-SPI on a virtual display.
TEST_DEPS += xvfb dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
# The desktop test runs the client under a window manager and reads its window's state.
TEST_DEPS += openbox x11-utils
# dpkg-shlibdeps (dpkg-dev) and file derive the package's dependencies.
PACKAGE_DEPS = dpkg-dev file
# The package test builds the package.
TEST_DEPS += $(PACKAGE_DEPS)
DEMO_DEPS = ngircd openssl
SCREENSHOT_DEPS = ngircd optipng
FUZZ_DEPS = clang libclang-rt-14-dev
# llvm-profdata and llvm-cov of the coverage report.
FUZZ_COVERAGE_DEPS = $(FUZZ_DEPS) llvm-14

# One test run of a build folder, on the offscreen platform.
CTEST_RUN = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# CMake's makefiles run make within make; their "Entering/Leaving directory" lines are noise
# between the progress lines.
export GNUMAKEFLAGS := --no-print-directory

# The sanitizer build: AddressSanitizer with leak detection and UndefinedBehaviorSanitizer, each
# stopping the program at its first report. Leaks of system libraries are suppressed by
# tests/sanitizer/lsan.supp. The build gets these too, since it runs the test programs to list
# their tests.
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
          UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all deps deps-test deps-fuzz configure build build-client run test test-sanitize configure-sanitize \
        build-sanitize bench fuzz fuzz-coverage clean install install-built package demo screenshot \
        build-installed

all: build

# Installs the listed packages that are not installed yet.
define install_missing
	@missing=""; \
	for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null 2>&1; then \
	    echo "Missing Debian packages:$$missing" >&2; \
	    echo "sudo is not installed; install them as root with:" >&2; \
	    echo "  apt-get install$$missing" >&2; \
	    exit 1; \
	  fi; \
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

# Only the client: the tests and benchmarks are built by `make test` and `make bench`.
build-client: configure
	cmake --build $(BUILD) -j$(JOBS) --target tolmaven

# What `make install` and `make package` put in place: the client, its manual page and changelog.
build-installed: configure
	cmake --build $(BUILD) -j$(JOBS) --target tolmaven_installed

run: build-client
	./$(BUILD)/tolmaven

# Both suites run, the normal build's first, each with a home folder of its own that must stay
# without data (see tools/check-home.sh); the target fails when either fails. The last line
# sums up both suites and names the one that failed.
test: deps-test build
	@status=0; san=0; rm -f $(BUILD)/ctest.log $(SAN_BUILD)/ctest.log; \
	echo "Tests in $(BUILD)"; \
	tools/check-home.sh $(abspath $(BUILD))/test-home sh -c 'cd $(BUILD) && \
	  $(CTEST_RUN) -O $(abspath $(BUILD))/ctest.log' || status=1; \
	$(MAKE) test-sanitize || san=1; \
	tools/test-summary.sh normal $$status $(BUILD)/ctest.log \
	  sanitizers $$san $(SAN_BUILD)/ctest.log

# The sanitizer build (Debug: quick to compile, and the reports' stacks are exact), with the
# tests and without the benchmarks, whose timings it would only distort.
configure-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DTOLMAVEN_SANITIZE=ON \
	  -DTOLMAVEN_BUILD_TESTS=ON -DTOLMAVEN_BUILD_BENCH=OFF $(CMAKE_FLAGS)

# The sanitizers' options are long; the command is shown without them.
build-sanitize: configure-sanitize
	@echo "cmake --build $(SAN_BUILD) -j$(JOBS)   (with the sanitizers' options, SAN_ENV)"
	@$(SAN_ENV) cmake --build $(SAN_BUILD) -j$(JOBS)

# Every test again in the sanitizer build.
test-sanitize: deps-test build-sanitize
	@echo "Tests in $(SAN_BUILD)"
	@tools/check-home.sh $(abspath $(SAN_BUILD))/test-home sh -c 'cd $(SAN_BUILD) && $(SAN_ENV) \
	  $(CTEST_RUN) -O $(abspath $(SAN_BUILD))/ctest.log'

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

# Replays the corpus of `make fuzz` (FUZZ_CORPUS) through a build instrumented for coverage
# and reports the share of lines of FUZZ_COVERAGE_FILES it reaches. Not part of `make test`.
fuzz-coverage: deps
	$(call install_missing,$(FUZZ_COVERAGE_DEPS))
	cmake -S . -B $(FUZZ_COVERAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DTOLMAVEN_BUILD_FUZZ=ON -DTOLMAVEN_FUZZ_COVERAGE=ON \
	  -DTOLMAVEN_BUILD_TESTS=OFF -DTOLMAVEN_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_COVERAGE_BUILD) -j$(JOBS) --target protocol_fuzz
	rm -f $(FUZZ_COVERAGE_BUILD)/*.profraw
	QT_QPA_PLATFORM=offscreen LLVM_PROFILE_FILE=$(abspath $(FUZZ_COVERAGE_BUILD))/run-%p.profraw \
	  $(FUZZ_COVERAGE_BUILD)/fuzz/protocol_fuzz -runs=0 $(FUZZ_CORPUS) fuzz/seeds
	llvm-profdata-14 merge -sparse -o $(FUZZ_COVERAGE_BUILD)/run.profdata \
	  $(FUZZ_COVERAGE_BUILD)/*.profraw
	llvm-cov-14 report $(FUZZ_COVERAGE_BUILD)/fuzz/protocol_fuzz \
	  -instr-profile=$(FUZZ_COVERAGE_BUILD)/run.profdata | tools/coverage-summary.sh $(FUZZ_COVERAGE_FILES)

# Installs into PREFIX (default /usr/local); DESTDIR, when set, is put before it. The program
# is installed stripped of its debugging information, as the package has it.
install: build-installed
	$(MAKE) install-built

# The install step alone, of what the build tree holds.
install-built:
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# A Debian package of the client, $(BUILD)/tolmaven_<version>_<arch>.deb.
package: build-installed
	$(call install_missing,$(PACKAGE_DEPS))
	cd $(BUILD) && cpack -G DEB

# Starts a local IRC server with a channel #tolmaven, then the client; the server stops when the
# client exits.
demo: build-client
	$(call install_missing,$(DEMO_DEPS))
	tools/demo-server.sh run ./$(BUILD)/tolmaven

# Retakes docs/screenshot.png: a scripted session of the client against a local ngircd, grabbed
# from the main window and compressed losslessly.
screenshot: build
	$(call install_missing,$(SCREENSHOT_DEPS))
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/tests/tolmaven_screenshot docs/screenshot.png
	optipng -quiet -o5 -strip all docs/screenshot.png

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SAN_BUILD)
