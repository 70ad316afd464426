# The two everyday commands are `make demo` and `make test`; each installs what is missing first.
PRESET_DEBUG   := debug
PRESET_RELEASE := release
PRESET_SAN     := asan-ubsan
PRESET_TSAN    := tsan
PRESET_CLANG   := clang
PRESET_CLANG_SAN := clang-asan-ubsan
PRESET_FUZZ    := fuzz
FUZZ_SECONDS   ?= 60

.PHONY: deps demo scenarios update-hashes test test-sanitize test-tsan test-clang test-clang-sanitize bench build-debug build-release \
	build-program build-sanitize build-tsan build-clang build-clang-sanitize build-fuzz fuzz test-crash soak format format-check clean

deps:
	@./scripts/install-deps

build-debug: deps
	@cmake --preset $(PRESET_DEBUG) >/dev/null
	@cmake --build --preset $(PRESET_DEBUG)

build-release: deps
	@cmake --preset $(PRESET_RELEASE) >/dev/null
	@cmake --build --preset $(PRESET_RELEASE)

build-program: deps
	@cmake --preset $(PRESET_RELEASE) >/dev/null
	@cmake --build --preset $(PRESET_RELEASE) --target sorvi

build-sanitize: deps
	@cmake --preset $(PRESET_SAN) >/dev/null
	@cmake --build --preset $(PRESET_SAN)

build-tsan: deps
	@cmake --preset $(PRESET_TSAN) >/dev/null
	@cmake --build --preset $(PRESET_TSAN)

# Phones build with clang: the same suite, built by clang with warnings as errors.
build-clang: deps
	@cmake --preset $(PRESET_CLANG) >/dev/null
	@cmake --build --preset $(PRESET_CLANG)

build-clang-sanitize: deps
	@cmake --preset $(PRESET_CLANG_SAN) >/dev/null
	@cmake --build --preset $(PRESET_CLANG_SAN)

# The tour of the whole game (content/scenarios/tour.txt), from the menu to a restart, told as a story:
# each step with its scene and game time, the player's level, health, stamina and gold when they
# change, and the game's log lines without the per-frame ones (docs/scenario.md, "The story").
demo: build-program
	@./build/$(PRESET_RELEASE)/src/app/sorvi run content/scenarios/tour.txt --content content --story

# Every bundled scenario plays in turn: the examples on their own build list (the toy scenes, the
# demonstration first), then the game's; each run saves in a fresh temporary folder of its own, so two
# runs print the same bytes. The last line totals the runs' summary lines.
scenarios: build-program
	@set -e; mkdir -p build; : > build/scenarios-summaries.txt; \
	examples="content/scenarios/examples/demo.txt $$(ls content/scenarios/examples/*.txt | grep -v '/demo.txt$$')"; \
	for scenario in $$examples $$(ls content/scenarios/*.txt); do \
		case $$scenario in */examples/*) list=examples.json;; *) list=build.json;; esac; \
		echo "== $$scenario"; status=0; \
		./build/$(PRESET_RELEASE)/src/app/sorvi run $$scenario --content content --build-list $$list \
			> build/scenarios-run.txt || status=$$?; \
		cat build/scenarios-run.txt; [ $$status -eq 0 ] || exit $$status; \
		tail -n 1 build/scenarios-run.txt >> build/scenarios-summaries.txt; \
	done; \
	awk '{ runs++; held += $$2; failed += $$5; frames += $$7; seconds += $$9 } \
	     END { printf "all %d scenarios: %d expectations held, %d failed, %d frames, %.1f s game time\n", \
	           runs, held, failed, frames, seconds }' build/scenarios-summaries.txt

# Writes back the state hash each bundled scenario's `expect hash` lines see (docs/hash.md); with
# ADD_HASHES=1 a scenario without one gets one at its end.
update-hashes: build-program
	@set -e; mkdir -p build; for scenario in $$(ls content/scenarios/examples/*.txt content/scenarios/*.txt); do \
		case $$scenario in */examples/*) list=examples.json;; *) list=build.json;; esac; \
		status=0; ./build/$(PRESET_RELEASE)/src/app/sorvi run $$scenario --content content --build-list $$list \
			--quiet --update-hashes $(if $(ADD_HASHES),--add-hashes) > build/update-hashes.txt || status=$$?; \
		tail -n 1 build/update-hashes.txt; [ $$status -ne 2 ] || exit 2; \
	done

test: build-debug
	@ctest --preset $(PRESET_DEBUG) -j4

test-sanitize: build-sanitize
	@ctest --preset $(PRESET_SAN) -j4

# The whole suite under ThreadSanitizer: Engines side by side on threads of their own share nothing.
test-tsan: build-tsan
	@ctest --preset $(PRESET_TSAN) -j4

test-clang: build-clang
	@ctest --preset $(PRESET_CLANG) -j4

# The suite under the sanitizers as clang builds them.
test-clang-sanitize: build-clang-sanitize
	@ctest --preset $(PRESET_CLANG_SAN) -j4

build-fuzz: deps
	@cmake --preset $(PRESET_FUZZ) >/dev/null
	@cmake --build --preset $(PRESET_FUZZ)

# Every fuzz target (tests/fuzz/) for FUZZ_SECONDS each under ASan and UBSan; a finding fails it.
FUZZ_PARALLEL  ?= 1
fuzz: build-fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_PARALLEL=$(FUZZ_PARALLEL) ./scripts/fuzz

# The crash-kill of slot saves 1,000 times (the everyday suite kills 30): prints kills, old, new, failures.
CRASH_RUNS ?= 1000
test-crash: deps
	@cmake --preset $(PRESET_DEBUG) >/dev/null
	@cmake --build --preset $(PRESET_DEBUG) --target test_save
	@SORVI_SLOT_CRASH_RUNS=$(CRASH_RUNS) ./build/$(PRESET_DEBUG)/tests/platform/save/test_save \
		--gtest_filter='SlotCrashTest.*' --gtest_brief=1

# The overworld cycle (tests/soak/overworld.txt) over and over for SOAK_SECONDS under ASan and UBSan,
# a save every minute of game time, memory reported every SOAK_REPORT seconds: flat heap, no leak, no
# error line. `make soak SOAK_SECONDS=120` is the short form CI runs.
SOAK_SECONDS ?= 3600
SOAK_REPORT  ?= 60
soak: deps
	@cmake --preset $(PRESET_SAN) >/dev/null
	@cmake --build --preset $(PRESET_SAN) --target sorvi_soak
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		./build/$(PRESET_SAN)/tests/soak/sorvi_soak tests/soak/overworld.txt --content content \
		--build-list examples.json --seconds $(SOAK_SECONDS) --report $(SOAK_REPORT)

# Every benchmark runs and prints its figures; the command fails when any of them missed a target.
bench: build-release
	@status=0; for b in build/$(PRESET_RELEASE)/bench/*/bench_*; do echo "== $$b"; $$b || status=1; done; exit $$status

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails, naming each place, when a tracked source differs from what `make format` would write.
format-check: deps
	@git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	@rm -rf build
