// The program's WebAssembly module, compiled once and instantiated afresh for each run, as
// a shell starts a new process. The page imports it for the screens, the command worker for
// a command line.
import createSoilohms from './soilohms.js';

let compiled = null;

// The compiled module, fetched and compiled on the first call.
export function compileModule() {
  compiled ??= fetch(new URL('soilohms.wasm', import.meta.url)).then(async (response) => {
    if (!response.ok) throw new Error(`soilohms.wasm: ${response.status} ${response.statusText}`);
    return WebAssembly.compile(await response.arrayBuffer());
  });
  return compiled;
}

// A new instance of `wasm`, a compiled module; its output goes nowhere until connected.
export function newInstance(wasm, settings = {}) {
  return createSoilohms({
    noInitialRun: true,
    thisProgram: 'soilohms',
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm));
      return {};
    },
    print() {},
    printErr() {},
    ...settings,
  });
}
