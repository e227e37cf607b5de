# Two commands for a newcomer: `make run` builds and starts the program, `make test`
# builds and runs every test. Both install missing Debian packages first.
.PHONY: run test deps

deps:
	@sh scripts/install-deps

run: deps
	cmake --preset default
	cmake --build --preset default
	./build/shell/soilohms

test: deps
	cmake --workflow --preset test
