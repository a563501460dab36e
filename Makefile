# Two commands on a fresh Debian 12 machine: `make run` plays, `make test` checks.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test test-sanitize bench fuzz format check-format check-layers install clean

deps:
	@missing=$$(grep -v '^#' tools/packages.txt | while read p; do \
	  dpkg-query -W -f='$${Status}' "$$p" 2>/dev/null | grep -q 'install ok installed' || echo "$$p"; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing: $$missing"; \
	  $(SUDO) apt-get update -q && $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	fi

build/release/build.ninja: | deps
	cmake --preset release

configure: deps
	cmake --preset release

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

run: build
	build/release/app/vanter

test: build
	ctest --test-dir build/release --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake --preset sanitize
	cmake --build build/sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir build/sanitize --output-on-failure -j $(JOBS)

bench: build
	build/release/tools/bench/vanter-bench

# Coverage-guided fuzzing of the readers of outside bytes, FUZZ_SECONDS each (a finding stops its run).
FUZZ_SECONDS ?= 60
FUZZERS = save_record remote_config compact_number socket_frame stat_file
fuzz: deps
	cmake --preset fuzz
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZERS))
	for f in $(FUZZERS); do mkdir -p build/fuzz/corpus/$$f && \
	  build/fuzz/tests/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) -close_fd_mask=2 \
	    -artifact_prefix=build/fuzz/$$f- build/fuzz/corpus/$$f || exit 1; done

FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp')
format:
	clang-format-19 -i $(FORMAT_FILES)

check-format:
	clang-format-19 --dry-run --Werror $(FORMAT_FILES)

check-layers:
	tools/check-layers

install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
