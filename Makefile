# The two everyday commands are `make demo` and `make test`; each installs what is missing first.
PRESET_DEBUG   := debug
PRESET_RELEASE := release
PRESET_SAN     := asan-ubsan

.PHONY: deps demo test test-sanitize bench build-debug build-release build-sanitize format clean

deps:
	@./scripts/install-deps

build-debug: deps
	@cmake --preset $(PRESET_DEBUG) >/dev/null
	@cmake --build --preset $(PRESET_DEBUG)

build-release: deps
	@cmake --preset $(PRESET_RELEASE) >/dev/null
	@cmake --build --preset $(PRESET_RELEASE)

build-sanitize: deps
	@cmake --preset $(PRESET_SAN) >/dev/null
	@cmake --build --preset $(PRESET_SAN)

# The demonstration keeps its saves in a fresh folder under build/, so two runs print the same bytes.
demo: build-release
	@rm -rf build/demo-saves
	@./build/$(PRESET_RELEASE)/src/app/sorvi run content/scenarios/demo.txt --content content --save-dir build/demo-saves

test: build-debug
	@ctest --preset $(PRESET_DEBUG) -j4

test-sanitize: build-sanitize
	@ctest --preset $(PRESET_SAN) -j4

bench: build-release
	@for b in build/$(PRESET_RELEASE)/bench/bench_*; do echo "== $$b"; $$b || exit 1; done

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf build
