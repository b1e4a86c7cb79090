# Newcomer commands: `make run` (set up, build, open the program) and
# `make test` (set up, build, run every test). See README.md.
SHELL := /bin/bash
BUILD ?= build
DESKTOP_BUILD := $(BUILD)/desktop
JOBS ?= $(shell nproc)
# A Node.js 20 that scripts/install-deps.sh installed when the system's is older.
export PATH := $(CURDIR)/build/tools/node/bin:$(PATH)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release $(if $(CI),-DLUMASO_WERROR=ON)

.PHONY: all deps web desktop service run test test-native test-web test-service test-e2e bench clean

all: desktop

deps:
	scripts/install-deps.sh

# The web application, exported to dist/ (embedded by the desktop build).
web: deps
	scripts/build-web.sh

# The native program at build/desktop/lumaso, with dist/ compiled in.
# Configured when new or when the flags changed; `cmake --build` itself
# configures again after a change to a CMakeLists.txt.
desktop: web
	@if [ ! -f $(DESKTOP_BUILD)/CMakeCache.txt ] || [ "$$(cat $(DESKTOP_BUILD)/make-flags 2>/dev/null)" != '$(CMAKE_FLAGS)' ]; then \
	  echo 'cmake -S desktop -B $(DESKTOP_BUILD) $(CMAKE_FLAGS)'; \
	  cmake -S desktop -B $(DESKTOP_BUILD) $(CMAKE_FLAGS) && echo '$(CMAKE_FLAGS)' >$(DESKTOP_BUILD)/make-flags; \
	fi
	cmake --build $(DESKTOP_BUILD) -j $(JOBS)

# The local stand-in for the content service.
service: deps
	npm --prefix service run start

run: desktop
	scripts/run.sh

test: desktop
	scripts/test.sh

test-native: desktop
	scripts/test.sh native

test-web: web
	scripts/test.sh web

test-service: deps
	scripts/test.sh service

test-e2e: desktop
	scripts/test.sh e2e

bench: desktop
	scripts/bench.sh

clean:
	rm -rf $(BUILD) dist
