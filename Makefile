# The two commands: `make run` and `make test`. Both install what is missing first: `make run`
# what building and running need (debian/control), `make test` the test tools on top
# (scripts/debian-packages.txt). `make check-all` runs, after `make test`, the checks that build
# the whole program once more another way (another processor, the Debian package, a clean chroot,
# the fuzzer), with their own tools (scripts/debian-packages-check-all.txt).
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitize check-all check-all-ctest bench fuzz install package test-debian clean web run-web bench-web

all: build

# Which list install-deps installs: "build" for building and running, "test" for the targets
# that build or run the tests, "check-all" for the second tier (each with everything it builds
# on, through make's target variables).
DEPS = build
test test-sanitize bench: DEPS = test
check-all check-all-ctest fuzz test-debian: DEPS = check-all
# The browser edition is built with emscripten, one of the test tools.
web run-web bench-web: DEPS = test
deps:
	@bash scripts/install-deps $(DEPS)

# The tests and benchmarks are configured when the test tools are there: always for the test
# targets; for `make run` in a new build folder not (a folder configured before keeps its choice).
TESTING = $(if $(filter test check-all,$(DEPS)),-DBUILD_TESTING=ON,$(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF))
configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(TESTING) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/prismakompas

# The browser edition: the form and the core in WebAssembly (Debian's emscripten) behind one page,
# with the documents and pictures of the desktop build, into $(BUILD_DIR)/web (static files only).
# Debian's emscripten needs node to find its modules in /usr/share/nodejs.
WEB_DIR = $(abspath $(BUILD_DIR))/web
WEB_WASM_DIR = $(abspath $(BUILD_DIR))/web-wasm
WEB_PORT ?= 8000
EM_ENV = NODE_PATH=/usr/share/nodejs
web: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pk_documents pk_pictures pk_page
	@$(EM_ENV) emcmake cmake -S web -B $(WEB_WASM_DIR) -DPK_NATIVE_BUILD=$(abspath $(BUILD_DIR)) >/dev/null
	@$(EM_ENV) cmake --build $(WEB_WASM_DIR) -j $(JOBS)
	@rm -rf $(WEB_DIR) && cmake --install $(WEB_WASM_DIR) --prefix $(WEB_DIR) >/dev/null
	@echo "the page and its files: $(WEB_DIR)"

# Serves $(BUILD_DIR)/web on this computer only (127.0.0.1).
run-web: web
	@echo "PrismaKompas in the browser: http://127.0.0.1:$(WEB_PORT)/  (Ctrl+C ends it)"
	@cd $(WEB_DIR) && /usr/bin/python3 -m http.server --bind 127.0.0.1 $(WEB_PORT)

# The page's size and speed as ratios (headless Chromium; the native request from pk_bench_calc).
bench-web: web
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pk_bench_calc
	@/usr/bin/python3 tests/web/bench_page.py $(WEB_DIR) $(BUILD_DIR)/bin/pk_bench_calc

SAN_DIR ?= build-sanitize
SAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
          LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=1 \
          UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The first tier: what a code change can break. Every test but those labelled "check-all" (the
# second tier, below), then the native tests again in the sanitizer build.
# At its end the tests that were skipped, with their reasons (in CI, CI=true, a skip fails the run:
# tests/CMakeLists.txt), and the steps a test tried again; from each run's JUnit file, which keeps
# a passing test's whole output.
CTEST_RESULTS = --output-junit ctest-results.xml --test-output-size-passed 1000000
test: build web
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure $(CTEST_RESULTS) -j $(JOBS) -LE '^check-all$$'
	$(MAKE) --no-print-directory test-sanitize
	@/usr/bin/python3 scripts/skipped-tests $(BUILD_DIR)/ctest-results.xml $(SAN_DIR)/ctest-results.xml

# The native tests again, built with AddressSanitizer and UndefinedBehaviorSanitizer: the core's,
# the form's and the widget tests, and one row of each end-to-end module (pk_pytest's
# SANITIZER_ROW in tests/CMakeLists.txt; the screen sizes, the screenshots and Orca stay in the
# plain run). Left out: the second tier (the package checks would only repack the same files; the
# arm64 core is a build of its own), the benchmarks, the checks of the sources (formatting, no
# shell strings), which read the sources alone, and the page and its core in WebAssembly,
# whose code no sanitizer build compiles (make web builds it once, for the plain run above): the
# sanitizer build adds none of these tests.
test-sanitize: deps
	@cmake -S . -B $(SAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DPK_SANITIZE=ON -DPK_WARNINGS_AS_ERRORS=ON >/dev/null
	@cmake --build $(SAN_DIR) -j $(JOBS)
	cd $(SAN_DIR) && $(SAN_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure $(CTEST_RESULTS) -j $(JOBS) -LE '^check-all$$'

# The second tier, after `make test` (.ci/run runs both): the checks that build the whole program
# once more another way, each in this tier only. The tests labelled "check-all" in the test build
# (the core cross-built for arm64 under qemu; the Debian package built once by dpkg-buildpackage,
# then lintian and the package's files, installing it, and reprotest's second build compared
# with it), the fuzzing round, and sbuild with autopkgtest in a clean chroot.
CHECK_FUZZ_SECONDS ?= 15
check-all: check-all-ctest
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(CHECK_FUZZ_SECONDS)
	$(MAKE) --no-print-directory test-debian

check-all-ctest: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L '^check-all$$'

bench: build
	$(BUILD_DIR)/bin/pk_bench_calc --benchmark_min_time=0.3 --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(BUILD_DIR)/bin/pk_bench_enter
	$(BUILD_DIR)/bin/pk_bench_startup $(BUILD_DIR)/bin/prismakompas $(BUILD_DIR)/bin/pk_bare_window 15

PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The Debian packages, built by dpkg-buildpackage from debian/ (a build of its own, without the
# tests), with the source package, into $(BUILD_DIR)/package.
package: deps
	@bash scripts/build-package $(BUILD_DIR)/package

# The package as Debian builds and tests it, in a clean bookworm chroot (made once by mmdebstrap
# and kept in CHROOT_CACHE, outside the checkout): sbuild builds the source package in it, then
# autopkgtest runs debian/tests against the packages installed in it. Too slow for every
# `make test` (half an hour on the loaded 2-core machine); make check-all runs it.
CHROOT_CACHE ?= $(HOME)/.cache/prismakompas
CHROOT_TARBALL = $(CHROOT_CACHE)/bookworm-buildd.tar
test-debian: deps
	@bash scripts/debian-chroot $(CHROOT_TARBALL)
	@bash tests/package/CleanBuild.sh $(CURDIR) $(BUILD_DIR)/sbuild $(CHROOT_TARBALL)
	@bash tests/package/Autopkgtest.sh $(BUILD_DIR)/sbuild $(CHROOT_TARBALL)

# Fuzzing the calculation core and the readers of outside input with libFuzzer (clang), each
# target for FUZZ_SECONDS. New inputs go to the build folder; the seeds in fuzz/corpus are only
# read (`make test` runs each target once on them, without libFuzzer). Each run closes with its
# executions and the targets' own counts (lines starting "oracle:"), the reference's undecided
# share among them; a run whose share passes the target's bound fails.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# Each of the core's targets runs on the x87 core and on the core with the portable extended type
# (_portable), from the same seeds; the readers of a link, of a text handed over and of the
# command line's file or standard input once.
FUZZ_TARGETS = parse_decimal format_prism compute_slab_off \
               parse_decimal_portable format_prism_portable compute_slab_off_portable \
               read_link read_hand_over receive_link
fuzz: deps
	@cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS)
	@for t in $(FUZZ_TARGETS); do \
	  seeds=$${t%_portable}; \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t; \
	  echo "fuzzing $$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_DIR)/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$seeds 2>$(FUZZ_DIR)/$$t.log \
	    || { tail -n 40 $(FUZZ_DIR)/$$t.log; exit 1; }; \
	  grep -E 'stat::number_of_executed_units|Done|^oracle:' $(FUZZ_DIR)/$$t.log | tail -n 4; \
	done; \
	echo "fuzz: $(words $(FUZZ_TARGETS)) passed, 0 failed"

clean:
	rm -rf $(BUILD_DIR)
