# The two front doors: `make run` and `make test`. Everything else is CMake.
BUILD      ?= build
JOBS       ?= $(shell nproc)
SAMPLE     ?= samples/Sample_LAYOUT.TABLOR
PREFIX     ?= /usr/local

.PHONY: run test build debug bench asan fuzz clean bootstrap

bootstrap:
	@tools/bootstrap

build: bootstrap
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS)

run: build
	@if [ -f "$(SAMPLE)" ]; then $(BUILD)/release/signwright "$(SAMPLE)"; \
	 else $(BUILD)/release/signwright --help; fi

test: build
	@cd $(BUILD)/release && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

asan: bootstrap
	@cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DSW_SANITIZE=ON -DSW_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS)
	@cd $(BUILD)/asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# make fuzz SECONDS=N: builds the fuzz targets with clang and runs each for N
# seconds from its seed corpus in fuzz/corpus/.
SECONDS    ?= 60
fuzz: bootstrap
	@tools/fuzz $(SECONDS)

bench: build
	@cmake --build $(BUILD)/release -j $(JOBS) --target run_benchmarks

.PHONY: install package

# The program, its menu entry, icons, file types, thumbnailer and help page
# under PREFIX (DESTDIR=... stages them instead).
install: bootstrap
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS) --target signwright desktop_icons
	@cmake --install $(BUILD)/release --prefix "$(PREFIX)"

# The Debian package, signwright_<version>_<arch>.deb in $(BUILD)/release.
package: bootstrap
	@cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)/release -j $(JOBS) --target signwright desktop_icons
	@cd $(BUILD)/release && cpack -G DEB >/dev/null && ls -1 "$$PWD"/signwright_*.deb

clean:
	rm -rf $(BUILD)
