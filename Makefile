# Thin wrapper over CMake. `make play` runs the game, `make test` runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
PLAY_ARGS ?=

.PHONY: deps play test bench fuzz clean format gallery

deps:
	@scripts/install-deps

$(DEBUG_DIR)/build.ninja: | deps
	cmake --preset debug >/dev/null

$(RELEASE_DIR)/build.ninja: | deps
	cmake --preset release >/dev/null

play: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target glimmora -j $(JOBS)
	@if [ -n "$$DISPLAY" ] && [ -z "$$CI" ]; then \
		$(RELEASE_DIR)/app/glimmora $(PLAY_ARGS); \
	else \
		echo "No display: playing the tour headless"; \
		rm -rf build/play && mkdir -p build/play; \
		$(RELEASE_DIR)/app/glimmora --headless --render --data-dir build/play/data --shot-dir build/play \
			--script content/scripts/tour.script --stats build/play/stats.json $(PLAY_ARGS) 2>&1 | grep -v '^\[Info\]'; \
		exit $${PIPESTATUS[0]}; \
	fi

# Renders every screen into build/gallery/NAME.png and the contact sheet build/gallery/index.html.
gallery: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target glimmora story_gallery -j $(JOBS)
	@scripts/make-gallery $(RELEASE_DIR)/app/glimmora

test: deps $(DEBUG_DIR)/build.ninja
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	cd $(DEBUG_DIR) && ctest --output-on-failure --timeout 300 -j $(JOBS)

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@for b in $(RELEASE_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build

format:
	find engine framework services game content app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Builds the data-file reader's fuzz target with clang and runs it for 60 s over its corpus.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@WITH_FUZZ=1 scripts/install-deps
	mkdir -p $(FUZZ_DIR) $(FUZZ_DIR)/corpus
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. fuzz/data_file_fuzz.cpp \
		engine/base/BinaryGraph.cpp engine/base/Exception.cpp -o $(FUZZ_DIR)/data_file_fuzz
	cp -n fuzz/corpus/data_file/* $(FUZZ_DIR)/corpus/ 2>/dev/null || true
	$(FUZZ_DIR)/data_file_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 $(FUZZ_DIR)/corpus fuzz/corpus/data_file
