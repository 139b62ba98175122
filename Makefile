# The two commands a newcomer needs: `make run` and `make test`.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
PREFIX ?= /usr/local
JOBS ?= $(shell nproc)
# `make run` starts the program in the folder make was called from (PWD
# survives `make -C`); ARGS are its command line.
CALLER_DIR := $(or $(PWD),$(CURDIR))
ARGS ?=

.PHONY: run examples test test-asan fuzz build deps install clean screenshots

run: build
	cd "$(CALLER_DIR)" && "$(abspath $(BUILD_DIR))/queldo/queldo" $(ARGS)

# The platform's examples, through their launcher, which starts each one
# relative to the examples' build folder.
examples: build
	cd $(BUILD_DIR)/examples && ./launcher/examples-launcher

test: build
	cd $(BUILD_DIR) && OS2_BACKEND=headless ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DOS2_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && OS2_BACKEND=headless ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS; needs clang, which `deps fuzz` installs.
FUZZ_SECONDS ?= 30
fuzz: deps
	bash scripts/install-deps.sh fuzz
	cmake -S . -B $(BUILD_DIR)
	cmake --build $(BUILD_DIR) --target fuzz_targets
	bash scripts/run-fuzzers.sh $(BUILD_DIR)/fuzz $(FUZZ_SECONDS)

build: deps
	cmake -S . -B $(BUILD_DIR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	bash scripts/install-deps.sh

# The pictures in docs/screenshots, drawn headless by the examples and by
# the program's start-up and main window tests.
SHOTS := docs/screenshots
screenshots: build
	mkdir -p $(SHOTS)
	$(BUILD_DIR)/examples/controls/controls-demo --png $(SHOTS)/controls.png
	cd examples && OS2_DRIVES="C=$(CURDIR)" $(abspath $(BUILD_DIR))/examples/std-dialogs/std-dialogs-demo \
		--png-file $(CURDIR)/$(SHOTS)/file-dialog.png
	$(BUILD_DIR)/examples/std-dialogs/std-dialogs-demo --png-font $(SHOTS)/font-dialog.png
	OS2_BACKEND=headless OS2_SCREENSHOTS=$(CURDIR)/$(SHOTS) $(BUILD_DIR)/tests/queldo/queldo_shell_tests \
		--gtest_filter='Logo.*' > /dev/null
	OS2_BACKEND=headless OS2_SCREENSHOTS=$(CURDIR)/$(SHOTS) $(BUILD_DIR)/tests/queldo/queldo_mainwin_tests \
		--gtest_filter='MainWindowPictures.*' > /dev/null
	OS2_BACKEND=headless OS2_SCREENSHOTS=$(CURDIR)/$(SHOTS) $(BUILD_DIR)/tests/queldo/queldo_browse_tests \
		--gtest_filter='MaskDialogPicture.*' > /dev/null

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
