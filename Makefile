# The two commands: `make run` starts Quorvane, `make test` runs every test.
BUILD := build
JOBS ?= $(shell nproc)

.PHONY: run test build bench setup ui native

run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then echo "make run needs a graphical session (DISPLAY or WAYLAND_DISPLAY is not set)"; exit 1; fi
	./$(BUILD)/quorvane

test: build
	./scripts/test-all

bench: build
	./scripts/bench-all

build: setup ui native

setup:
	./scripts/setup

ui:
	cd ui && npm run --silent build

native:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
