# The three commands of the README. Each one first installs what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
# A compiler cache, where one is installed, makes rebuilds after a rebase cheap.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# The fuzz targets build with clang in a tree of their own; each runs this
# many seconds.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# The whole suite again with AddressSanitizer and UBSan, in a tree of its own.
SANITIZE_BUILD ?= build-sanitize

.PHONY: setup configure build run test bench fuzz-build fuzz sanitize clean

setup:
	@scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/inkvale

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/setup.sh bench
	@for b in $(BUILD)/benchmarks/bench_*; do [ -x "$$b" ] && "$$b"; done

fuzz-build: setup
	@cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DINKVALE_FUZZ=ON $(LAUNCHER) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_all

# Each target keeps its corpus between runs; a finding lands in crashes/ and
# stops the run.
fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/crashes
	@for f in $(FUZZ_BUILD)/tests/fuzz/fuzz_*; do \
		[ -f "$$f" ] && [ -x "$$f" ] || continue; name=$$(basename "$$f"); \
		mkdir -p $(FUZZ_BUILD)/corpus/$$name; echo "$$name: $(FUZZ_SECONDS) s"; \
		QT_QPA_PLATFORM=offscreen "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/crashes/$$name- $(FUZZ_BUILD)/corpus/$$name 2>$(FUZZ_BUILD)/$$name.log \
			|| { tail -n 40 $(FUZZ_BUILD)/$$name.log; exit 1; }; \
		grep -h "stat::number_of_executed_runs" $(FUZZ_BUILD)/$$name.log; \
	done

# Qt keeps some of its own allocations until exit: leaks are not reported.
sanitize: setup
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DINKVALE_SANITIZE=ON $(LAUNCHER) >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
