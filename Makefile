# Two commands for a newcomer: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install missing Debian packages first.
.PHONY: run test deps test-deps test-sanitize test-plain fuzz bench web serve

deps:
	@sh scripts/install-deps

# The program alone: no tests built, so nothing installed for them. How it ended (0 after
# Q, 255 after Ctrl-C, a run-time fault's number) is its own answer, not a failure of make:
# any status but 0 is said on a line of its own below the screen, and make ends well.
run: deps
	cmake --preset default -DBUILD_TESTING=OFF
	cmake --build --preset default
	@./build/shell/soilohms; status=$$?; \
	  [ $$status -eq 0 ] || printf '\nsoilohms ended with status %s (see Exit status in README.md)\n' $$status

test-deps:
	@sh scripts/install-deps test

test: test-deps web
	cmake --workflow --preset test

# The program as a static web page in build-web/site: emscripten builds the module, npm
# brings xterm.js (and puppeteer-core for the browser tests) at the locked versions. em++
# finds Debian's acorn only through NODE_PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web:
	@sh scripts/install-deps web
	npm ci --no-audit --no-fund --loglevel=error
	$(WEB_ENV) emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DSOILOHMS_WARNINGS_AS_ERRORS=ON >/dev/null
	$(WEB_ENV) cmake --build build-web --target site

# Serves the site on http://127.0.0.1:8080/ until interrupted.
serve: web
	python3 -m http.server 8080 --bind 127.0.0.1 --directory build-web/site

# Every unit and end-to-end test again under address and undefined-behaviour sanitizers.
test-sanitize: test-deps web
	rm -f build-sanitize/sanitizer-log*
	cmake --workflow --preset sanitize
	sh scripts/check-sanitizer-logs

# The ordinary Release build a packager makes, with each compiler: it must not warn.
test-plain:
	@sh scripts/install-deps test
	@sh scripts/install-deps plain
	sh scripts/check-plain-builds

# A bounded run of each fuzz target; FUZZ_SECONDS=600 make fuzz runs them longer.
FUZZ_SECONDS ?= 15
fuzz:
	@sh scripts/install-deps fuzz
	sh scripts/run-fuzzers $(FUZZ_SECONDS)

# Frame bytes, passes per second, allocations during a pass, CPU while waiting and the
# time from a key to its frame, through pseudo-terminals; the commands' rows per second
# and peak memory; the page's figures, its sweep beside the native program's.
bench: test-deps web
	cmake --preset default
	cmake --build --preset default --target soilohms_bench
	./build/tests/bench/soilohms_bench
	node tests/web/web_bench.mjs build-web/site build/shell/soilohms
