# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: run test test-asan test-arm64 build configure bootstrap bench fuzz deb deb-test clean

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRROW_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the two programs and what they need, so a first run is short.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target kirrow kirrow-cli
	@scripts/run-main "$(BUILD)"

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the test that caused it.
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-asan: bootstrap
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE= -DKIRROW_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-O1 -g $(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && ASAN_OPTIONS=detect_leaks=1:exitcode=86 UBSAN_OPTIONS=print_stacktrace=1:exitcode=86 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The core and kirrow-cli cross-built for arm64 in build-arm64/, their tests
# (the core's and the kirrow-cli cases) run under qemu-aarch64; not part of
# make test.
test-arm64: bootstrap
	@scripts/bootstrap arm64
	@cmake -S . -B build-arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRROW_WERROR=ON -DKIRROW_WINDOW=OFF -DKIRROW_BENCH=OFF >/dev/null
	@cmake --build build-arm64 -j $(JOBS) --target kirrow-cli core_tests
	@cd build-arm64 && ctest --output-on-failure -j $(JOBS) -L '^(core|cli)$$'

# libFuzzer programs (clang) in build-fuzz/, each run for FUZZ_SECONDS.
fuzz: bootstrap
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKIRROW_FUZZ=ON -DKIRROW_TESTS=OFF -DKIRROW_WINDOW=OFF -DKIRROW_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_targets
	@fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

bench: build
	@bench/peers.sh "$(BUILD)"

# The Debian package, built in build-deb/ with CPack; not part of make test.
DEB_BUILD ?= build-deb
deb: bootstrap
	@cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIRROW_WERROR=ON \
	  -DKIRROW_TESTS=OFF -DKIRROW_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr \
	  -DKIRROW_HARDENING=ON -DKIRROW_DEBIAN_DOCS=ON >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@rm -f $(DEB_BUILD)/*.deb
	@cd $(DEB_BUILD) && cpack -G DEB >/dev/null
	@ls $(DEB_BUILD)/*.deb

# Its contents and control fields, read back with dpkg-deb, and lintian's verdict.
deb-test: deb
	@tests/install/deb_test.sh $(DEB_BUILD)/*.deb

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-arm64 $(DEB_BUILD)
