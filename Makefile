# Two commands for a newcomer: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install missing Debian packages first.
.PHONY: run test deps test-sanitize fuzz bench

deps:
	@sh scripts/install-deps

run: deps
	cmake --preset default
	cmake --build --preset default
	./build/shell/soilohms

test: deps
	cmake --workflow --preset test

# Every unit and end-to-end test again under address and undefined-behaviour sanitizers.
test-sanitize: deps
	rm -f build-sanitize/sanitizer-log*
	cmake --workflow --preset sanitize
	sh scripts/check-sanitizer-logs

# A bounded run of each fuzz target; FUZZ_SECONDS=600 make fuzz runs them longer.
FUZZ_SECONDS ?= 15
fuzz:
	@sh scripts/install-deps fuzz
	sh scripts/run-fuzzers $(FUZZ_SECONDS)

# Frame bytes, passes per second, allocations during a pass, CPU while waiting and the
# time from a key to its frame, through pseudo-terminals; the commands' rows per second
# and peak memory.
bench: deps
	cmake --preset default
	cmake --build --preset default --target soilohms_bench
	./build/tests/bench/soilohms_bench
