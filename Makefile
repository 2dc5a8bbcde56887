# Thin wrapper over CMake. `make play` runs the game, `make test` runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
DEBUG_DIR := build/debug
RELEASE_DIR := build/release
PLAY_ARGS ?=

.PHONY: deps play test bench fuzz clean format gallery soak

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

# The long runs: 500 story plays and 500 contests in one process (money exact, no error line, resident memory after
# the first 50 of each growing by at most 5 MB) and the first-play tour killed at 200 random instants.
SOAK_PLAYS ?= 500
SOAK_CONTESTS ?= 500
SOAK_KILLS ?= 200
soak: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target glimmora tour_check -j $(JOBS)
	python3 tests/tours/soak.py $(RELEASE_DIR)/app/glimmora $(RELEASE_DIR)/tests/tour_check \
		content/scripts/tours/tour1-first-play.script build/soak/plays --plays $(SOAK_PLAYS) --contests $(SOAK_CONTESTS) \
		--warm 50 --rss-growth-mb 5
	python3 tests/tours/kill-tour.py $(RELEASE_DIR)/app/glimmora $(RELEASE_DIR)/tests/tour_check \
		content/scripts/tours/tour1-first-play.script build/soak/kills --kills $(SOAK_KILLS)

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	@for b in $(RELEASE_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

clean:
	rm -rf build

format:
	find engine framework services game content app tests bench tools -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Builds one libFuzzer target per reader of outside input with clang and runs each for FUZZ_SECONDS over its
# seed corpus (fuzz/corpus/<target>); what a run finds is kept in build/fuzz/corpus/<target>.
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?= data_file sdk_json remote_config ad_config dialogue localization png wav
fuzz:
	@WITH_FUZZ=1 scripts/install-deps
	@[ -f $(FUZZ_DIR)/build.ninja ] || cmake --preset fuzz >/dev/null
	cmake --build $(FUZZ_DIR) --target $(addsuffix _fuzz,$(FUZZ_TARGETS)) -j $(JOBS)
	@set -e; for t in $(FUZZ_TARGETS); do \
		mkdir -p $(FUZZ_DIR)/corpus/$$t; \
		dict=""; [ -f fuzz/$$t.dict ] && dict="-dict=fuzz/$$t.dict"; \
		echo "== $$t: $(FUZZ_SECONDS) s"; \
		$(FUZZ_DIR)/fuzz/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -rss_limit_mb=1024 $$dict \
			$(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t; \
	done
