# Thin wrapper over CMake.
BUILD      ?= build
BUILD_TEST ?= build-test
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

.PHONY: all run test install bench fuzz fuzz-editor stress clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZU_TESTS=OFF -DZU_BENCH=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) -j $(JOBS)

run: all
	./$(BUILD)/zu $(ARGS)

# The benchmarks are left out even of a build directory that once had them
# (CMAKE_FLAGS may turn them on again).
test:
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZU_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# The C++ benchmarks are built in build-bench; the whole-program table
# (the release editor against wc, cp + sed and the file's size) is printed
# for the release binary in $(BUILD).
bench: all
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZU_TESTS=OFF -DZU_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	bash bench/whole_program.sh ./$(BUILD)/zu

# The pattern engine under libFuzzer for FUZZ_SECONDS; the corpus grows in
# build-fuzz/corpus, outside the sources.
FUZZ_SECONDS ?= 600
fuzz:
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZU_FUZZ=ON -DZU_TESTS=OFF -DZU_BENCH=OFF
	cmake --build build-fuzz --target regex_fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus
	./build-fuzz/regex_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=2048 \
		-dict=fuzz/regex.dict build-fuzz/corpus

# The whole editor under libFuzzer for FUZZ_SECONDS (FUZZ_WORKERS runs in
# parallel); the corpus grows in $(FUZZ_BUILD)/editor_corpus, seeded from
# fuzz/editor_corpus, and findings land in $(FUZZ_BUILD)/editor_findings.
FUZZ_BUILD   ?= build-fuzz
FUZZ_WORKERS ?= 1
fuzz-editor:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DZU_FUZZ=ON -DZU_TESTS=OFF -DZU_BENCH=OFF
	cmake --build $(FUZZ_BUILD) --target editor_fuzz -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/editor_corpus $(FUZZ_BUILD)/editor_findings
	./$(FUZZ_BUILD)/editor_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=25 -max_len=4096 \
		-rss_limit_mb=4096 -dict=fuzz/editor.dict -artifact_prefix=$(abspath $(FUZZ_BUILD))/editor_findings/ \
		$(if $(filter-out 1,$(FUZZ_WORKERS)),-fork=$(FUZZ_WORKERS)) -print_final_stats=1 \
		$(FUZZ_BUILD)/editor_corpus fuzz/editor_corpus

# Generated files and key streams piped into the release binary, each under
# a timeout, for STRESS_SECONDS; crashes and hangs are reported minimised.
STRESS_SECONDS ?= 180
stress: all
	STRESS_SECONDS=$(STRESS_SECONDS) bash tests/stress/stress.sh ./$(BUILD)/zu

clean:
	rm -rf $(BUILD) $(BUILD_TEST) build-bench build-asan build-fuzz $(FUZZ_BUILD)
