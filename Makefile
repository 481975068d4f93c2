# Thin wrapper over CMake.
BUILD      ?= build
BUILD_TEST ?= build-test
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
ARGS       ?=

.PHONY: all run test install bench fuzz clean

all:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DZU_TESTS=OFF -DZU_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: all
	./$(BUILD)/zu $(ARGS)

test:
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZU_TESTS=OFF -DZU_BENCH=ON
	cmake --build build-bench -j $(JOBS)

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

clean:
	rm -rf $(BUILD) $(BUILD_TEST) build-bench build-asan build-fuzz
